// Loading bitmap files into DIB blocks: the file-type check, reading in pieces, the messages
// and giving everything back on each way out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bitmap/dib_file.h"
#include "bitmap_fixture.h"

namespace dovra::test {
namespace {

using LoadDibFileTest = ScratchDirTest;

// The block's bytes, and the block freed.
std::string TakeBlock(HGLOBAL block) {
  const char* p = static_cast<const char*>(GlobalLock(block));
  std::string bytes(p, GlobalSize(block));
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), 0u);
  return bytes;
}

std::string Patterned(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = char(i * 31 + i / 977);
  bytes[0] = 'B';
  bytes[1] = 'M';
  return bytes;
}

// Loads `name`, noting the count of each read asked of the file and the boxes shown.
HGLOBAL LoadCountingReads(const char* name, std::vector<unsigned>* reads,
                          std::vector<std::string>* boxes) {
  testing::SetReadObserver([reads](unsigned count) { reads->push_back(count); });
  HGLOBAL block = 0;
  *boxes = BoxesShownBy([&] { block = LoadDibFile(name); });
  testing::SetReadObserver(nullptr);
  return block;
}

struct LoadCase {
  const char* what;
  const char* name;      // the name asked for
  const char* contents;  // written under "pic.bmp" when not null
  std::size_t size;      // of contents
  const char* message;   // the one box expected, or null for none
};

const LoadCase kLoadCases[] = {
    {"exactly the file header", "pic.bmp", "BM\1\2\3\4\5\6\7\10\11\12\13\14", 14, nullptr},
    {"ten bytes", "pic.bmp", "BM\0\0\0\0\0\0\0\0", 10, "File is not a DIB!"},
    {"empty file", "pic.bmp", "", 0, "File is not a DIB!"},
    {"M and B", "pic.bmp", "MB\0\0\0\0\0\0\0\0\0\0\0\0\50\0\0\0", 18, "File is not a DIB!"},
    {"lower-case b and m", "pic.bmp", "bm\0\0\0\0\0\0\0\0\0\0\0\0\50\0\0\0", 18,
     "File is not a DIB!"},
    {"missing file", "other.bmp", "BM\0\0\0\0\0\0\0\0\0\0\0\0", 14, "OpenFile() failed!"},
    {"empty name", "", "BM\0\0\0\0\0\0\0\0\0\0\0\0", 14, "OpenFile() failed!"},
    {"a directory", ".", nullptr, 0, "OpenFile() failed!"},
};

TEST_F(LoadDibFileTest, ChecksTheFileTypeAndSaysWhatFailed) {
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.what);
    if (c.contents) {
      ASSERT_TRUE(WriteBytes("pic.bmp", std::string(c.contents, c.size)));
    }
    HGLOBAL block = 0;
    std::vector<std::string> boxes = BoxesShownBy([&] { block = LoadDibFile(c.name); });
    if (c.message) {
      EXPECT_EQ(block, 0u);
      EXPECT_EQ(boxes, std::vector<std::string>{c.message});
    } else {
      ASSERT_NE(block, 0u);
      EXPECT_TRUE(boxes.empty());
      // Nothing behind the file header: the block is the file's length in zero bytes.
      EXPECT_EQ(TakeBlock(block), std::string(14, '\0'));
    }
    std::filesystem::remove("pic.bmp");
  }
}

TEST_F(LoadDibFileTest, ReadsInPiecesOf32767AndKeepsTheLast14BytesZero) {
  std::string file = Patterned(100'000);
  ASSERT_TRUE(WriteBytes("big.bmp", file));
  std::vector<unsigned> reads;
  std::vector<std::string> boxes;
  HGLOBAL block = LoadCountingReads("big.bmp", &reads, &boxes);

  ASSERT_NE(block, 0u);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(reads, (std::vector<unsigned>{14, 32767, 32767, 32767, 1685}));
  EXPECT_EQ(GlobalSize(block), 100'000u);
  EXPECT_EQ(TakeBlock(block), file.substr(14) + std::string(14, '\0'));
}

TEST_F(LoadDibFileTest, AFileCutShortWhileReadingLeavesNothingBehind) {
  std::string file = Patterned(70'000);
  ASSERT_TRUE(WriteBytes("pic.bmp", file));
  // The file loses its tail between the length being taken and the body being read.
  testing::SetReadObserver([](unsigned count) {
    if (count == 14) std::filesystem::resize_file("pic.bmp", 40'000);
  });
  HGLOBAL block = 0;
  std::vector<std::string> boxes = BoxesShownBy([&] { block = LoadDibFile("pic.bmp"); });
  EXPECT_EQ(block, 0u);
  EXPECT_EQ(boxes, std::vector<std::string>{"MyRead() failed!"});
}

TEST_F(LoadDibFileTest, NoMemoryIsSilent) {
  ASSERT_TRUE(WriteBmp("pic.bmp", Picture(4, 4, 8)));
  testing::FailGlobalAllocAfter(0);
  HGLOBAL block = 0;
  std::vector<std::string> boxes = BoxesShownBy([&] { block = LoadDibFile("pic.bmp"); });
  EXPECT_EQ(block, 0u);
  EXPECT_TRUE(boxes.empty());
}

struct GiantCase {
  std::uintmax_t length;
  std::vector<unsigned> reads;  // what the loader asks of the file
};

// Sparse files, so that nothing giant is written: a picture no block can hold is refused
// without a box. One whose length fits the show's 32-bit count is refused by GlobalAlloc
// after the file header; a longer one before any read, even where its length would wrap
// around to a small number.
const GiantCase kGiantCases[] = {
    {0xFF0001, {14}},  // one byte more than the largest block
    {900'000'000, {14}},
    {0x7FFFFFFF, {14}},  // the longest that fits
    {0x80000000, {}},
    {3'000'000'000, {}},
    {std::uintmax_t(1) << 32 | 100, {}},  // 100 bytes, were it cut to 32 bits
};

TEST_F(LoadDibFileTest, AFileNoBlockCanHoldIsRefusedSilently) {
  for (const GiantCase& c : kGiantCases) {
    SCOPED_TRACE(c.length);
    ASSERT_TRUE(WriteBytes("giant.bmp", Patterned(14)));
    std::filesystem::resize_file("giant.bmp", c.length);
    std::vector<unsigned> reads;
    std::vector<std::string> boxes;
    EXPECT_EQ(LoadCountingReads("giant.bmp", &reads, &boxes), 0u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(reads, c.reads);
  }
}

TEST_F(LoadDibFileTest, TheLargestBlockStillHoldsAPicture) {
  ASSERT_TRUE(WriteBytes("large.bmp", Patterned(14)));
  std::filesystem::resize_file("large.bmp", 0xFF0000);
  HGLOBAL block = 0;
  std::vector<std::string> boxes = BoxesShownBy([&] { block = LoadDibFile("large.bmp"); });
  ASSERT_NE(block, 0u);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(GlobalSize(block), 0xFF0000u);
  EXPECT_EQ(GlobalFree(block), 0u);
}

TEST_F(LoadDibFileTest, MyReadWantsEveryByte) {
  ASSERT_TRUE(WriteBytes("ten.bin", "0123456789"));
  OFSTRUCT info;
  HFILE file = OpenFile("ten.bin", &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  std::vector<unsigned> reads;
  testing::SetReadObserver([&](unsigned count) { reads.push_back(count); });
  char buffer[16] = {};
  EXPECT_TRUE(MyRead(file, buffer, 0));
  EXPECT_TRUE(reads.empty());  // a count of 0 reads nothing at all
  EXPECT_TRUE(MyRead(file, buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_FALSE(MyRead(file, buffer, 7));  // six are left
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_FALSE(MyRead(file, buffer, 1));
}

}  // namespace
}  // namespace dovra::test
