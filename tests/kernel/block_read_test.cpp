// _lread into a global block: a large piece puts the rest of the file after it, the pieces that
// follow take those bytes where they lie, and every reader that asks for its bytes some other
// way, or whose bytes were written over, gets the file all the same.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "win16.h"

namespace {

using dovra::test::ScratchDir;

constexpr UINT kPiece = 32767;  // the show's pieces
constexpr std::size_t kFileBytes = 150000;

// A file's bytes, different for each `seed`, with no run that repeats within a piece.
std::string FileBytes(int seed, std::size_t size = kFileBytes) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) ^ (seed * 0x5A));
  return bytes;
}

class BlockReadTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HFILE file : files_) _lclose(file);
    for (HGLOBAL block : blocks_) {
      GlobalUnlock(block);
      GlobalFree(block);
    }
  }

  HFILE Open(const char* name) {
    OFSTRUCT info;
    HFILE file = OpenFile(name, &info, OF_READ);
    EXPECT_NE(file, HFILE_ERROR) << name;
    files_.push_back(file);
    return file;
  }

  // A locked, zero-filled block.
  char* Block(DWORD size, HGLOBAL* handle = nullptr) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    EXPECT_NE(block, 0u);
    blocks_.push_back(block);
    if (handle != nullptr) *handle = block;
    return static_cast<char*>(GlobalLock(block));
  }

  // Opens the file and reads its 14-byte header into a plain buffer, as the show does.
  HFILE OpenPastHeader(const char* name) {
    HFILE file = Open(name);
    char header[14];
    EXPECT_EQ(_lread(file, header, sizeof header), 14u);
    return file;
  }

  void Close(HFILE file) {
    EXPECT_EQ(_lclose(file), 0);
    std::erase(files_, file);
  }

  ScratchDir scratch_;
  std::vector<HFILE> files_;
  std::vector<HGLOBAL> blocks_;
};

// The file's bytes [from, from + count).
std::string Part(const std::string& file, std::size_t from, std::size_t count) {
  return file.substr(from, count);
}

// The first piece reads the rest of the file into the block, and the pieces after it are the
// file's bytes as of that read: rewriting the file on disk in between changes none of them.
TEST_F(BlockReadTest, ALargePieceBringsTheRestOfTheFileAtOnce) {
  const std::string file = FileBytes(1);
  scratch_.Write("pic.bin", file);
  HFILE handle = OpenPastHeader("pic.bin");
  char* block = Block(kFileBytes + 100);
  ASSERT_EQ(_lread(handle, block, kPiece), kPiece);

  EXPECT_EQ(std::string(block + kPiece, kFileBytes - 14 - kPiece), Part(file, 14 + kPiece, 999999));
  scratch_.Write("pic.bin", std::string(kFileBytes, 'x'));
  std::size_t at = kPiece;
  while (at < kFileBytes - 14) {
    UINT want = UINT(std::min<std::size_t>(kPiece, kFileBytes - 14 - at));
    ASSERT_EQ(_lread(handle, block + at, want), want) << at;
    at += want;
  }
  EXPECT_EQ(std::string(block, kFileBytes - 14), Part(file, 14, 999999));
  EXPECT_EQ(std::string(block + kFileBytes - 14, 114), std::string(114, '\0'));
  // The end of the file is where it was when the rest was read.
  EXPECT_EQ(_lread(handle, block + at, kPiece), 0u);
}

// A small request reads a little ahead, not the file: a header's read leaves the file's bytes
// from its fifth kilobyte on to be read when they are asked for.
TEST_F(BlockReadTest, ASmallRequestReadsLittleAhead) {
  const std::string file = FileBytes(1);
  const std::string rewritten = FileBytes(2);
  scratch_.Write("pic.bin", file);
  HFILE handle = OpenPastHeader("pic.bin");
  scratch_.Write("pic.bin", Part(file, 0, 4096) + Part(rewritten, 4096, 999999));
  char* block = Block(kFileBytes);
  ASSERT_EQ(_lread(handle, block, kFileBytes - 14), kFileBytes - 14);
  EXPECT_EQ(std::string(block, kFileBytes - 14),
            Part(file, 14, 4096 - 14) + Part(rewritten, 4096, 999999));
}

// A piece asked for anywhere but where the bytes put ahead lie is read from the file, from the
// reader's place, and so is the next one asked for where they lie.
TEST_F(BlockReadTest, APieceAskedForElsewhereComesFromTheFile) {
  const std::string file = FileBytes(1);
  scratch_.Write("pic.bin", file);
  HFILE handle = OpenPastHeader("pic.bin");
  char* block = Block(kFileBytes);
  ASSERT_EQ(_lread(handle, block, kPiece), kPiece);

  std::vector<char> elsewhere(kPiece);
  ASSERT_EQ(_lread(handle, elsewhere.data(), kPiece), kPiece);
  EXPECT_EQ(std::string(elsewhere.data(), kPiece), Part(file, 14 + kPiece, kPiece));
  ASSERT_EQ(_lread(handle, block + kPiece, kPiece), kPiece);
  EXPECT_EQ(std::string(block + kPiece, kPiece), Part(file, 14 + 2 * kPiece, kPiece));
  // A piece back from where the block's next bytes lie.
  ASSERT_EQ(_lread(handle, block + kPiece, 20000), 20000u);
  EXPECT_EQ(std::string(block + kPiece, 20000), Part(file, 14 + 3 * kPiece, 20000));
  std::vector<char> rest(kFileBytes);
  UINT left = UINT(kFileBytes - 14 - 3 * kPiece - 20000);
  ASSERT_EQ(_lread(handle, rest.data(), kPiece * 4), left);
  EXPECT_EQ(std::string(rest.data(), left), Part(file, 14 + 3 * kPiece + 20000, left));
}

// Another handle's reads write over the bytes the first put ahead, and the first's reads over
// the second's: each reader still gets its own file.
TEST_F(BlockReadTest, ReadsOfTwoFilesOverEachOthersBytesGetEachTheirOwn) {
  const std::string first = FileBytes(1);
  const std::string second = FileBytes(2);
  scratch_.Write("first.bin", first);
  scratch_.Write("second.bin", second);
  HFILE a = OpenPastHeader("first.bin");
  HFILE b = OpenPastHeader("second.bin");
  char* block = Block(kFileBytes + 50000);

  ASSERT_EQ(_lread(a, block, kPiece), kPiece);
  ASSERT_EQ(_lread(b, block + 40000, 20000), 20000u);  // within a's next piece
  EXPECT_EQ(std::string(block + 40000, 20000), Part(second, 14, 20000));
  ASSERT_EQ(_lread(a, block + kPiece, kPiece), kPiece);  // over b's next bytes
  EXPECT_EQ(std::string(block, 2 * kPiece), Part(first, 14, 2 * kPiece));
  ASSERT_EQ(_lread(b, block + 60000, 20000), 20000u);
  EXPECT_EQ(std::string(block + 60000, 20000), Part(second, 14 + 20000, 20000));
}

// A block freed with the file's bytes in it, and another made at the same address, holds
// nothing of the file: the next piece read there is read from the file.
TEST_F(BlockReadTest, ABlockMadeWhereAFreedOneWasHoldsNothingOfTheFile) {
  const std::string file = FileBytes(1);
  scratch_.Write("pic.bin", file);
  HFILE handle = OpenPastHeader("pic.bin");
  HGLOBAL freed = 0;
  char* old = Block(100000, &freed);
  ASSERT_EQ(_lread(handle, old, kPiece), kPiece);
  GlobalUnlock(freed);
  ASSERT_EQ(GlobalFree(freed), 0u);
  std::erase(blocks_, freed);

  char* block = Block(100000);
  if (block != old) GTEST_SKIP() << "the allocator gave the freed address to no new block";
  ASSERT_EQ(_lread(handle, block + kPiece, kPiece), kPiece);
  EXPECT_EQ(std::string(block + kPiece, kPiece), Part(file, 14 + kPiece, kPiece));
}

// A file closed with bytes put ahead leaves them in the block, where nothing reads them as the
// file's; a file opened again reads from its start.
TEST_F(BlockReadTest, AFileOpenedAgainReadsFromItsStart) {
  const std::string file = FileBytes(1);
  scratch_.Write("pic.bin", file);
  char* block = Block(kFileBytes);
  HFILE handle = OpenPastHeader("pic.bin");
  ASSERT_EQ(_lread(handle, block, kPiece), kPiece);
  Close(handle);

  HFILE again = Open("pic.bin");
  ASSERT_EQ(_lread(again, block + kPiece, kPiece), kPiece);
  EXPECT_EQ(std::string(block + kPiece, kPiece), Part(file, 0, kPiece));
}

}  // namespace
