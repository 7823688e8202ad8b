// OpenFile, _lread, _lclose and _filelength on real files in a scratch directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/file_table.h"
#include "kernel/opened_file.h"
#include "kernel/read_ahead.h"
#include "support/scratch_dir.h"
#include "win16.h"

namespace fs = std::filesystem;

namespace {

using dovra::test::ScratchDir;

// Each test runs in a scratch folder of its own.
class FileTest : public ::testing::Test {
 protected:
  ScratchDir scratch_;
};

struct OpenCase {
  const char* what;
  std::vector<std::string> files;  // present in the directory, with their contents = name
  std::vector<std::string> dirs;
  const char* name;      // asked for
  const char* expected;  // the file whose bytes come back; nullptr when it fails
};

const OpenCase kOpenCases[] = {
    {"exact name", {"menu.bmp"}, {}, "menu.bmp", "menu.bmp"},
    {"upper-case file for a lower-case name", {"MENU.BMP"}, {}, "menu.bmp", "MENU.BMP"},
    {"mixed case both ways", {"Menu.Bmp"}, {}, "mENU.bMP", "Menu.Bmp"},
    {"exact name wins over other cases", {"MENU.BMP", "menu.bmp"}, {}, "menu.bmp", "menu.bmp"},
    {"first in byte order among several", {"menu.BMP", "MENU.bmp"}, {}, "Menu.bmp", "MENU.bmp"},
    {"directory part kept as given",
     {"pics/PAGE1.BMP"},
     {"pics"},
     "pics/page1.bmp",
     "pics/PAGE1.BMP"},
    {"a directory that matches is skipped", {"Menu.bmp"}, {"MENU.BMP"}, "menu.bmp", "Menu.bmp"},
    {"missing", {"other.bmp"}, {}, "menu.bmp", nullptr},
    {"empty name", {"menu.bmp"}, {}, "", nullptr},
    {"a directory", {}, {"pics"}, "pics", nullptr},
    {"a directory in other case", {}, {"PICS"}, "pics", nullptr},
    {"no case folding beyond ASCII",
     {"\xC3\x89T\xC3\x89.bmp"},
     {},
     "\xC3\xA9t\xC3\xA9.bmp",
     nullptr},
};

TEST_F(FileTest, OpenFileFindsFilesAsAShowExpects) {
  for (const OpenCase& c : kOpenCases) {
    SCOPED_TRACE(c.what);
    for (const std::string& d : c.dirs) fs::create_directories(d);
    for (const std::string& f : c.files) scratch_.Write(f, f);

    OFSTRUCT info;
    std::memset(&info, 0xCC, sizeof info);
    HFILE file = OpenFile(c.name, &info, OF_READ);
    if (c.expected == nullptr) {
      EXPECT_EQ(file, HFILE_ERROR);
      EXPECT_NE(info.nErrCode, 0);
    } else {
      ASSERT_NE(file, HFILE_ERROR);
      char bytes[64] = {};
      UINT n = _lread(file, bytes, sizeof bytes);
      EXPECT_EQ(std::string(bytes, n == UINT(-1) ? 0 : n), c.expected);
      EXPECT_STREQ(info.szPathName, c.expected);
      EXPECT_EQ(info.nErrCode, 0);
      EXPECT_EQ(_lclose(file), 0);
    }
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  }
}

TEST_F(FileTest, OpenFileDoesNotHangOnAFifo) {
  ASSERT_EQ(mkfifo("pipe.bmp", 0600), 0);
  OFSTRUCT info;
  EXPECT_EQ(OpenFile("pipe.bmp", &info, OF_READ), HFILE_ERROR);
}

// The open that keeps a FIFO from hanging is non-blocking; the file it lets through reads as
// any other file does, blocking, and is closed on exec.
TEST_F(FileTest, AnOpenedFileIsBlockingAndClosedOnExec) {
  scratch_.Write("ten.bin", "0123456789");
  OFSTRUCT info;
  HFILE file = OpenFile("ten.bin", &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  int fd = dovra::kernel::FileDescriptor(file);
  ASSERT_GE(fd, 0);
  int status = fcntl(fd, F_GETFL);
  EXPECT_EQ(status & O_NONBLOCK, 0);
  EXPECT_EQ(status & O_ACCMODE, O_RDONLY);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileTest, PathNameIsCutToItsField) {
  std::string name(200, 'a');
  OFSTRUCT info;
  EXPECT_EQ(OpenFile(name.c_str(), &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(std::strlen(info.szPathName), sizeof info.szPathName - 1);
}

std::string PatternedBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 + i / 251);
  return bytes;
}

TEST_F(FileTest, ReadGivesWhatIsLeftThenNothingAtTheEnd) {
  scratch_.Write("ten.bin", "0123456789");
  OFSTRUCT info;
  HFILE file = OpenFile("ten.bin", &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  char bytes[16] = {};
  EXPECT_EQ(_lread(file, bytes, 4), 4u);
  EXPECT_EQ(_lread(file, bytes + 4, 16), 6u);
  EXPECT_EQ(std::string(bytes, 10), "0123456789");
  EXPECT_EQ(_lread(file, bytes, 16), 0u);
  EXPECT_EQ(_lread(file, bytes, 0), 0u);
  EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileTest, ClosedAndUnknownHandlesFail) {
  scratch_.Write("ten.bin", "0123456789");
  OFSTRUCT info;
  HFILE file = OpenFile("ten.bin", &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  ASSERT_EQ(_lclose(file), 0);

  // A new file must not take over the closed handle's number.
  HFILE again = OpenFile("ten.bin", &info, OF_READ);
  ASSERT_NE(again, HFILE_ERROR);
  EXPECT_NE(again, file);

  char byte;
  EXPECT_EQ(_lread(file, &byte, 1), UINT(-1));
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  EXPECT_EQ(_filelength(file), -1);
  for (HFILE unknown : {HFILE(-1), HFILE(0), HFILE(1), HFILE(2)}) {
    EXPECT_EQ(_lread(unknown, &byte, 1), UINT(-1)) << unknown;
  }
  EXPECT_EQ(_lclose(again), 0);
}

TEST_F(FileTest, LengthLeavesThePositionAlone) {
  scratch_.Write("ten.bin", "0123456789");
  OFSTRUCT info;
  HFILE file = OpenFile("ten.bin", &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_filelength(file), 10);
  char bytes[3] = {};
  ASSERT_EQ(_lread(file, bytes, 3), 3u);
  EXPECT_EQ(_filelength(file), 10);
  ASSERT_EQ(_lread(file, bytes, 3), 3u);
  EXPECT_EQ(std::string(bytes, 3), "345");
  EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileTest, LargeReadComesBackWhole) {
  const std::string big = PatternedBytes(300000);
  scratch_.Write("big.bin", big);
  OFSTRUCT info;
  HFILE file = OpenFile("big.bin", &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  std::string back(big.size() + 10, 'x');
  EXPECT_EQ(_lread(file, back.data(), UINT(back.size())), UINT(big.size()));
  EXPECT_EQ(back.substr(0, big.size()), big);
  EXPECT_EQ(_lclose(file), 0);
}

// _lread reads ahead of small requests and puts the rest of the file into a global block
// after a large one (opened_file.h); whatever the sizes asked and wherever the pieces go, they
// must join up into the file, and two handles on one file must not share a position.
constexpr std::size_t kAhead = dovra::kernel::ReadAhead::kBytes;
constexpr std::size_t kPlacing = dovra::kernel::OpenedFile::kPlacingFrom;

struct PiecesCase {
  const char* what;
  std::vector<UINT> pieces;  // asked for in turn, the last one repeated until the end
};

const PiecesCase kPiecesCases[] = {
    {"the show's way", {14, 32767}},
    {"small, then large from the middle of the read-ahead", {1, 100, UINT(kPlacing + 1), 1000}},
    {"exactly the read-ahead's size", {UINT(kAhead)}},
    {"just under it, then single bytes", {UINT(kAhead - 1), 1}},
    {"just under the size that reads on into a block", {UINT(kPlacing - 1)}},
    {"exactly that size, then small pieces", {UINT(kPlacing), 7}},
    {"small pieces between large ones", {32767, 5, 40000, 2047, 2048, 3000}},
    {"the whole file at once", {400000}},
};

// Where the pieces go: one after another into a global block with room to spare, as the show
// reads a picture, or each in turn into the same plain buffer.
enum class Into { kBlock, kPlainBuffer };

// Reads the file named in pieces of `c` into `into`; what the pieces joined up to.
std::string ReadInPieces(const char* name, const PiecesCase& c, Into into, std::size_t size) {
  OFSTRUCT info;
  HFILE handle = OpenFile(name, &info, OF_READ);
  EXPECT_NE(handle, HFILE_ERROR);
  constexpr std::size_t kRoom = 100000;  // beyond the file, for the largest piece asked
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(size + kRoom));
  auto* bytes = static_cast<char*>(GlobalLock(block));
  std::vector<char> plain(size + kRoom);
  std::string back;
  for (std::size_t i = 0;; ++i) {
    UINT want = c.pieces[std::min(i, c.pieces.size() - 1)];
    char* to = into == Into::kBlock ? bytes + back.size() : plain.data();
    UINT got = _lread(handle, to, want);
    EXPECT_EQ(got, std::min<std::size_t>(want, size - back.size())) << "piece " << i;
    if (got == UINT(-1)) break;
    back.append(to, got);
    if (got < want) break;
  }
  EXPECT_EQ(_lread(handle, plain.data(), 1), 0u);
  if (into == Into::kBlock) {
    // Nothing lands beyond the file's end.
    EXPECT_EQ(std::string(bytes + size, kRoom), std::string(kRoom, '\0'));
  }
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_EQ(_lclose(handle), 0);
  return back;
}

TEST_F(FileTest, PiecesOfAnySizeJoinUpIntoTheFile) {
  const std::string file = PatternedBytes(300000 + 12345);
  scratch_.Write("big.bin", file);
  for (Into into : {Into::kBlock, Into::kPlainBuffer}) {
    for (const PiecesCase& c : kPiecesCases) {
      SCOPED_TRACE(std::string(c.what) + (into == Into::kBlock ? ", into a block" : ""));
      EXPECT_EQ(ReadInPieces("big.bin", c, into, file.size()), file);
    }
  }
}

// Each handle puts the rest of the file into its own block; neither takes the other's bytes
// or moves the other's place.
TEST_F(FileTest, TwoHandlesOnOneFileReadOnTheirOwn) {
  const std::string file = PatternedBytes(200000);
  scratch_.Write("big.bin", file);
  OFSTRUCT info;
  HFILE first = OpenFile("big.bin", &info, OF_READ);
  HFILE second = OpenFile("big.bin", &info, OF_READ);
  ASSERT_NE(first, HFILE_ERROR);
  ASSERT_NE(second, HFILE_ERROR);
  HGLOBAL blocks[] = {GlobalAlloc(GMEM_MOVEABLE, 200000), GlobalAlloc(GMEM_MOVEABLE, 200000)};
  auto* a = static_cast<char*>(GlobalLock(blocks[0]));
  auto* b = static_cast<char*>(GlobalLock(blocks[1]));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The second handle starts a piece behind the first.
  ASSERT_EQ(_lread(first, a, 32767), 32767u);
  for (std::size_t at = 0; at < file.size(); at += 32767) {
    UINT want = UINT(std::min<std::size_t>(32767, file.size() - at));
    if (at + 32767 < file.size()) {
      UINT next = UINT(std::min<std::size_t>(32767, file.size() - at - 32767));
      ASSERT_EQ(_lread(first, a + at + 32767, next), next);
    }
    ASSERT_EQ(_lread(second, b + at, want), want);
  }
  EXPECT_EQ(std::string(a, file.size()), file);
  EXPECT_EQ(std::string(b, file.size()), file);
  for (HGLOBAL block : blocks) {
    GlobalUnlock(block);
    GlobalFree(block);
  }
  EXPECT_EQ(_lclose(first), 0);
  EXPECT_EQ(_lclose(second), 0);
}

}  // namespace
