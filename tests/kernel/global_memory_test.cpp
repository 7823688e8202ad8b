// Global memory: handles, locks, zero fill, large blocks, injected failures and the lookup
// by address that the drawing engine relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hooks/platform_hooks.h"
#include "kernel/global.h"
#include "win16.h"

namespace {

constexpr UINT kFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;

class GlobalMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { liveBefore_ = dovra::testing::LiveGlobalBlocks(); }
  void TearDown() override {
    dovra::testing::FailGlobalAllocAfter(-1);
    EXPECT_EQ(dovra::testing::LiveGlobalBlocks(), liveBefore_);
  }
  int liveBefore_ = 0;
};

TEST_F(GlobalMemoryTest, LocksAreCountedAndUnlockSaysWhetherStillLocked) {
  HGLOBAL block = GlobalAlloc(kFlags, 16);
  ASSERT_NE(block, 0u);
  void* first = GlobalLock(block);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GlobalLock(block), first);  // flat memory: the block never moves
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));  // one unlock too many leaves the count at 0
  EXPECT_EQ(GlobalLock(block), first);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), 0u);
}

TEST_F(GlobalMemoryTest, BlocksBeyond64KAreWholeAndZeroFilled) {
  for (DWORD size : {DWORD(1), DWORD(65535), DWORD(65536), DWORD(65537), DWORD(3'000'001)}) {
    SCOPED_TRACE(size);
    // Dirty the heap first, so that zero fill is not an accident of fresh memory.
    HGLOBAL dirty = GlobalAlloc(kFlags, size);
    ASSERT_NE(dirty, 0u);
    auto* d = static_cast<std::uint8_t*>(GlobalLock(dirty));
    std::fill(d, d + size, 0xA5);
    GlobalUnlock(dirty);
    ASSERT_EQ(GlobalFree(dirty), 0u);

    HGLOBAL block = GlobalAlloc(kFlags, size);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(GlobalSize(block), size);
    auto* p = static_cast<std::uint8_t*>(GlobalLock(block));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(std::all_of(p, p + size, [](std::uint8_t b) { return b == 0; }));
    p[size - 1] = 1;  // the last byte is ours to write
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), 0u);
  }
}

// The classic system's largest block, 16 MB - 64 KB: one byte more is refused, however
// much memory the machine has, and the refusal leaves nothing behind.
TEST_F(GlobalMemoryTest, BlocksAreAtMost16MBLess64KB) {
  constexpr DWORD kLargest = 0xFF0000;
  HGLOBAL largest = GlobalAlloc(kFlags, kLargest);
  ASSERT_NE(largest, 0u);
  EXPECT_EQ(GlobalSize(largest), kLargest);
  auto* p = static_cast<std::uint8_t*>(GlobalLock(largest));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[kLargest - 1], 0);
  GlobalUnlock(largest);
  EXPECT_EQ(GlobalFree(largest), 0u);

  int live = dovra::testing::LiveGlobalBlocks();
  for (DWORD size : {kLargest + 1, DWORD(900'000'000), DWORD(0x7FFFFFFF), DWORD(0xFFFFFFFF)}) {
    EXPECT_EQ(GlobalAlloc(kFlags, size), 0u) << size;
  }
  EXPECT_EQ(dovra::testing::LiveGlobalBlocks(), live);
}

TEST_F(GlobalMemoryTest, InvalidHandlesAreRefused) {
  HGLOBAL block = GlobalAlloc(kFlags, 8);
  ASSERT_NE(block, 0u);
  ASSERT_EQ(GlobalFree(block), 0u);
  for (HGLOBAL bad : {HGLOBAL(0), block, HGLOBAL(123456)}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_FALSE(GlobalUnlock(bad));
    EXPECT_EQ(GlobalSize(bad), 0u);
    EXPECT_EQ(GlobalFree(bad), bad);
  }
}

TEST_F(GlobalMemoryTest, InjectedFailuresComeAfterTheGivenNumber) {
  dovra::testing::FailGlobalAllocAfter(2);
  HGLOBAL a = GlobalAlloc(kFlags, 10);
  HGLOBAL b = GlobalAlloc(kFlags, 10);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_EQ(GlobalAlloc(kFlags, 10), 0u);
  EXPECT_EQ(GlobalAlloc(kFlags, 10), 0u);
  dovra::testing::FailGlobalAllocAfter(-1);
  HGLOBAL c = GlobalAlloc(kFlags, 10);
  EXPECT_NE(c, 0u);
  for (HGLOBAL h : {a, b, c}) EXPECT_EQ(GlobalFree(h), 0u);
}

TEST_F(GlobalMemoryTest, LiveBlocksAreCounted) {
  int before = dovra::testing::LiveGlobalBlocks();
  std::vector<HGLOBAL> blocks;
  for (int i = 0; i < 5; ++i) blocks.push_back(GlobalAlloc(kFlags, 100));
  EXPECT_EQ(dovra::testing::LiveGlobalBlocks(), before + 5);
  // Handles are distinct while their blocks live.
  std::vector<HGLOBAL> sorted = blocks;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  for (HGLOBAL h : blocks) GlobalFree(h);
  EXPECT_EQ(dovra::testing::LiveGlobalBlocks(), before);
}

TEST_F(GlobalMemoryTest, FindGlobalBlockKnowsEveryByteAndNothingElse) {
  // Neighbours on both sides, so that "one past" may well be another block's first byte.
  std::vector<HGLOBAL> blocks;
  for (DWORD size : {DWORD(24), DWORD(100'000), DWORD(24)})
    blocks.push_back(GlobalAlloc(kFlags, size));
  for (HGLOBAL block : blocks) {
    auto* first = static_cast<const std::uint8_t*>(GlobalLock(block));
    DWORD size = GlobalSize(block);
    for (const std::uint8_t* p : {first, first + size / 2, first + size - 1}) {
      const std::uint8_t* begin = nullptr;
      const std::uint8_t* end = nullptr;
      ASSERT_TRUE(dovra::kernel::FindGlobalBlock(p, &begin, &end));
      EXPECT_EQ(begin, first);
      EXPECT_EQ(end, first + size);
    }
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;
    auto before =
        reinterpret_cast<const std::uint8_t*>(reinterpret_cast<std::uintptr_t>(first) - 1);
    for (const std::uint8_t* outside : {first + size, before}) {
      begin = nullptr;
      if (dovra::kernel::FindGlobalBlock(outside, &begin, &end)) {
        EXPECT_NE(begin, first);
      }
    }
    GlobalUnlock(block);
  }
  auto* gone = static_cast<const std::uint8_t*>(GlobalLock(blocks[1]));
  GlobalUnlock(blocks[1]);
  for (HGLOBAL block : blocks) GlobalFree(block);
  EXPECT_FALSE(dovra::kernel::FindGlobalBlock(gone, nullptr, nullptr));
  int local = 0;
  EXPECT_FALSE(dovra::kernel::FindGlobalBlock(&local, nullptr, nullptr));
  EXPECT_FALSE(dovra::kernel::FindGlobalBlock(nullptr, nullptr, nullptr));
}

TEST_F(GlobalMemoryTest, EmptyBlockIsValidAndHoldsNoByte) {
  HGLOBAL empty = GlobalAlloc(kFlags, 0);
  ASSERT_NE(empty, 0u);
  EXPECT_EQ(GlobalSize(empty), 0u);
  void* p = GlobalLock(empty);
  EXPECT_FALSE(dovra::kernel::FindGlobalBlock(p, nullptr, nullptr));
  GlobalUnlock(empty);
  EXPECT_EQ(GlobalFree(empty), 0u);
}

TEST(ProcInstance, IsTheProcedureItself) {
  FARPROC proc = reinterpret_cast<FARPROC>(&GlobalSize);
  EXPECT_EQ(MakeProcInstance(proc, 1), proc);
}

}  // namespace
