// Reading scripts into the page table, from small scripts written into a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "script/script.h"
#include "show/load_script.h"
#include "show/pages.h"
#include "support/scratch_dir.h"

using namespace std::string_literals;

namespace {

// ---- Pages ------------------------------------------------------------------------------

// Hotspots are given as the script writes them: left, top, right, bottom, target.
struct ScriptSpot {
  short left, top, right, bottom, target;
};

Page MakePage(const char* file, short x, short y, std::vector<ScriptSpot> spots = {}) {
  Page page = {};
  std::strncpy(page.file, file, PAGE_FILE_SIZE - 2);
  page.x = x;
  page.y = y;
  for (size_t k = 0; k < spots.size(); k++) {
    const ScriptSpot& s = spots[k];
    page.hotspots[k] = {s.left, s.right, s.top, s.bottom, s.target};
  }
  return page;
}

// What the table held before the reading; a page the script does not name must keep it.
Page OldPage(short n) {
  return MakePage("old.bmp", n, (short)-n, {{1, 2, 3, 4, n}});
}

std::string Describe(const Page& page) {
  std::ostringstream out;
  out << "file \"";
  for (char c : page.file) {
    if (c >= 32 && c < 127) {
      out << c;
    } else {
      out << "\\x" << std::hex << (int)(unsigned char)c << std::dec;
    }
  }
  out << "\" at " << page.x << "," << page.y << " spots";
  for (const Hotspot& h : page.hotspots) {
    out << " [" << h.left << " " << h.right << " " << h.top << " " << h.bottom << " -> " << h.target
        << "]";
  }
  return out.str();
}

void FillTableWithOldPages() {
  for (short n = 0; n < PAGE_COUNT; n++) pages[n] = OldPage(n);
}

// Every name is terminated within its field and lowered, and the last two characters of the
// field are never written.
void ExpectTableWellFormed() {
  for (int n = 0; n < PAGE_COUNT; n++) {
    const Page& page = pages[n];
    SCOPED_TRACE("page " + std::to_string(n) + ": " + Describe(page));
    EXPECT_EQ(page.file[PAGE_FILE_SIZE - 2], '\0');
    EXPECT_EQ(page.file[PAGE_FILE_SIZE - 1], '\0');
    for (int i = 0; page.file[i] != '\0'; i++) {
      EXPECT_FALSE(page.file[i] >= 'A' && page.file[i] <= 'Z');
      EXPECT_FALSE(page.file[i] == ' ' || page.file[i] == ',' || page.file[i] == '\n' ||
                   page.file[i] == '\r');
    }
  }
}

// ---- A temporary current folder ----------------------------------------------------------

class ScriptFolder : public ::testing::Test {
 protected:
  void SetUp() override { FillTableWithOldPages(); }

  dovra::test::ScratchDir folder_;

  static void WriteScript(const std::string& bytes) {
    std::ofstream(SCRIPT_NAME, std::ios::binary) << bytes;
  }

  static std::string ReadBack() {
    std::ifstream in(SCRIPT_NAME, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Loads with standard error captured; gives the loader's result and what it wrote there.
  static WORD Load(std::string* errors) {
    ::testing::internal::CaptureStderr();
    WORD result = LoadScript();
    *errors = ::testing::internal::GetCapturedStderr();
    return result;
  }
};

// ---- Scripts and the table they leave ---------------------------------------------------

struct LoadCase {
  const char* name;
  std::string script;
  WORD result;
  std::vector<std::pair<short, Page>> pages;  // every other page keeps its old record
  std::string errors = "";
};

// Names the case in test listings in place of its bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Padded(const std::string& start, size_t length, const std::string& end) {
  return start + std::string(length - start.size() - end.size(), ' ') + end;
}

const Page kMenu = MakePage("menu.bmp", 0, 0, {{10, 400, 200, 470, 4}});
const Page kA = MakePage("a.bmp", 0, 0);
const Page kB = MakePage("b.bmp", 0, 0);

const LoadCase kLoadCases[] = {
    {"Spaces", "page 3 menu.bmp 0 0 10 400 200 470 4\n", 1, {{3, kMenu}}},
    {"Commas", "page 3,menu.bmp,0,0,10,400,200,470,4\n", 1, {{3, kMenu}}},
    {"CommaAndSpace", "page 3, menu.bmp, 0, 0, 10, 400, 200, 470, 4\n", 1, {{3, kMenu}}},
    {"AnyCase", "PAGE 1 A.BMP 0 0\n", 1, {{1, kA}}},
    {"SixHotspotsAndNoMore",
     "page 7 f.bmp 1 2 0 0 9 9 1 10 10 19 19 2 20 20 29 29 3 30 30 39 39 4 40 40 49 49 5 "
     "50 50 59 59 6 60 60 69 69 7\n",
     1,
     {{7, MakePage("f.bmp", 1, 2,
                   {{0, 0, 9, 9, 1},
                    {10, 10, 19, 19, 2},
                    {20, 20, 29, 29, 3},
                    {30, 30, 39, 39, 4},
                    {40, 40, 49, 49, 5},
                    {50, 50, 59, 59, 6}})}}},
    {"FewerHotspotsZeroTheRest",
     "page 4 a.bmp 0 0 1 2 3 4 5\n",
     1,
     {{4, MakePage("a.bmp", 0, 0, {{1, 2, 3, 4, 5}})}}},
    {"PageAloneEmptiesIt", "page 2\n", 1, {{2, Page{}}}},
    {"BarePageEmptiesPage0", "page\n", 1, {{0, Page{}}}},
    {"NumberNotANumberIsPage0", "page x a.bmp\n", 1, {{0, kA}}},
    {"SpaceBeforeCommaShiftsWords", "page 1 , a.bmp\n", 1, {{1, Page{}}}},
    {"NameCutTo12", "page 1 picture_file_x.bmp 5 6\n", 1, {{1, MakePage("picture_file", 5, 6)}}},
    {"NumbersConverted",
     "page 1 a.bmp 12abc -5 +7 0 40000 1 65535\n",
     1,
     {{1, MakePage("a.bmp", 12, -5, {{7, 0, -25536, 1, -1}})}}},
    {"LastLineForAPageWins", "page 1 a.bmp 1 1\npage 1 b.bmp\n", 1, {{1, kB}}},
    {"BlankAndCommaLinesSkipped", "\n    \n  , page 5 x.bmp\npage 1 a.bmp\n", 1, {{1, kA}}},
    {"PagesOutsideTableSkipped",
     "page 50 x.bmp\npage -1 x.bmp\npage 1000 x.bmp\npage 65537 a.bmp\npage 2 b.bmp\n",
     1,
     {{1, kA}, {2, kB}}},
    {"InvalidCommandStops",
     "page 1 a.bmp\npage 2 b.bmp\nshow 3 x.bmp\npage 4 x.bmp\n",
     0,
     {{1, kA}, {2, kB}},
     "Invalid Command:       show\n"},
    {"InvalidCommandCutTo20",
     "ThisIsAVeryLongCommandWord page 1 a.bmp\n",
     0,
     {},
     "Invalid Command:       thisisaverylongcomma\n"},
    {"HashIsNoComment", "# page 1 a.bmp\n", 0, {}, "Invalid Command:       #\n"},
    {"SemicolonIsNoComment",
     "page 2 b.bmp\n;page 1 a.bmp\n",
     0,
     {{2, kB}},
     "Invalid Command:       ;page\n"},
    {"TabDoesNotSeparate", "page\t3 a.bmp\n", 0, {}, "Invalid Command:       page\t3\n"},
    {"CrLfLines", "page 1 a.bmp\r\npage 2 b.bmp\r\n", 1, {{1, kA}, {2, kB}}},
    {"CrInsideWordVanishes", "pa\rge 1 a.b\rmp\n", 1, {{1, kA}}},
    {"CrAloneEndsNoLine",
     "page 1 a.bmp 1 2\rpage 2 b.bmp\n",
     1,
     {{1, MakePage("a.bmp", 1, 2, {{2, 0, 0, 0, 0}})}}},
    {"CtrlZEndsFileMidLine",
     "page 1 b.bmp 5 6\x1apage 2 a.bmp\n",
     1,
     {{1, MakePage("b.bmp", 5, 6)}}},
    {"CtrlZEndsFileBeforeInvalidLine", "page 1 a.bmp\n\x1ashow\npage 2 b.bmp\n", 1, {{1, kA}}},
    {"CtrlZAfterInvalidWord", "show\x1a", 0, {}, "Invalid Command:       show\n"},
    {"LastLineWithoutLineEnd", "page 1 a.bmp\npage 2 b.bmp", 1, {{1, kA}, {2, kB}}},
    {"NulEndsLineText",
     "page 1 a.bmp 7\0 8 9\npage 2 b.bmp\n"s,
     1,
     {{1, MakePage("a.bmp", 7, 0)}, {2, kB}}},
    {"LineStartingWithNulSkipped", "\0show\npage 2 b.bmp\n"s, 1, {{2, kB}}},
    {"EmptyScript", "", 1, {}},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBFpage 1 a.bmp\n", 1, {{1, kA}}},
    {"ByteOrderMarkOnlyAtStart",
     "page 1 a.bmp\n\xEF\xBB\xBFpage 2 b.bmp\n",
     0,
     {{1, kA}},
     "Invalid Command:       \xEF\xBB\xBFpage\n"},
    {"HalfAByteOrderMarkKept",
     "\xEF\xBBpage 1 a.bmp\n",
     0,
     {},
     "Invalid Command:       \xEF\xBBpage\n"},
    {"Line254IsOnePiece",
     Padded("page 1 a.bmp 7", 254, "9") + "\npage 2 b.bmp\n",
     1,
     {{1, MakePage("a.bmp", 7, 9)}, {2, kB}}},
    {"Line255ThenEmptyPiece",
     Padded("page 1 a.bmp 7", 255, "9") + "\npage 2 b.bmp\n",
     1,
     {{1, MakePage("a.bmp", 7, 9)}, {2, kB}}},
    {"Line256SplitsLastCharacterOff",
     Padded("page 1 a.bmp 7", 256, "9") + "\npage 2 x.bmp\n",
     0,
     {{1, MakePage("a.bmp", 7, 0)}},
     "Invalid Command:       9\n"},
    {"CarriageReturnsNotCounted",
     Padded("page 1 a.bmp 7\r\r\r\r\r\r\r\r\r\r", 265, "9") + "\r\npage 2 b.bmp\n",
     1,
     {{1, MakePage("a.bmp", 7, 9)}, {2, kB}}},
    {"Line300IsTwoPieces",
     Padded("page 1 a.bmp 7", 255, "") + Padded("page 2 b.bmp", 45, "\n"),
     1,
     {{1, MakePage("a.bmp", 7, 0)}, {2, kB}}},
    {"HundredKilobytesOfBlanks",
     "page 1 a.bmp" + std::string(100000, ' ') + "\npage 2 b.bmp",
     1,
     {{1, kA}, {2, kB}}},
    {"HundredKilobyteWordNoLineEnd",
     std::string(100000, 'x'),
     0,
     {},
     "Invalid Command:       xxxxxxxxxxxxxxxxxxxx\n"},
};

class LoadTest : public ScriptFolder, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, FillsTable) {
  const LoadCase& c = GetParam();
  WriteScript(c.script);
  std::string errors;
  EXPECT_EQ(Load(&errors), c.result);
  EXPECT_EQ(errors, c.errors);
  for (short n = 0; n < PAGE_COUNT; n++) {
    Page expected = OldPage(n);
    for (const auto& [number, page] : c.pages) {
      if (number == n) expected = page;
    }
    EXPECT_EQ(Describe(pages[n]), Describe(expected)) << "page " << n;
  }
  EXPECT_EQ(ReadBack(), c.script);
}

INSTANTIATE_TEST_SUITE_P(Scripts, LoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Scripts that can't be read --------------------------------------------------------

TEST_F(ScriptFolder, MissingScriptLeavesTableUnchanged) {
  std::string errors;
  EXPECT_EQ(Load(&errors), 0);
  std::filesystem::create_directory(SCRIPT_NAME);  // exists, yet can't be opened for update
  EXPECT_EQ(Load(&errors), 0);
  EXPECT_EQ(errors, "");
  for (short n = 0; n < PAGE_COUNT; n++) EXPECT_EQ(Describe(pages[n]), Describe(OldPage(n)));
}

// Anything but a regular file counts as missing: a device or a FIFO could feed the reading
// for good or block it.
TEST_F(ScriptFolder, ScriptThatIsNoRegularFileCountsAsMissing) {
  for (const char* device : {"/dev/null", "/dev/zero"}) {
    SCOPED_TRACE(device);
    std::filesystem::create_symlink(device, SCRIPT_NAME);
    std::string errors;
    EXPECT_EQ(Load(&errors), 0);
    std::filesystem::remove(SCRIPT_NAME);
  }
  ASSERT_EQ(mkfifo(SCRIPT_NAME, 0600), 0);
  std::string errors;
  EXPECT_EQ(Load(&errors), 0);
  for (short n = 0; n < PAGE_COUNT; n++) EXPECT_EQ(Describe(pages[n]), Describe(OldPage(n)));
}

// The reading stops after 16 MiB (16,777,216 bytes) as it would at the end of the file: the
// line that the limit cuts is read as far as it goes.
TEST_F(ScriptFolder, ReadingStopsAtTheSizeLimit) {
  std::string script = "page 1 a.bmp\n";
  const std::string cut = "page 2 b.bmp 5\npage 3 c.bmp\n";
  script += std::string(16777216 - 8 - script.size(), '\n') + cut;
  WriteScript(script);
  std::string errors;
  EXPECT_EQ(Load(&errors), 1);
  EXPECT_EQ(Describe(pages[1]), Describe(kA));
  EXPECT_EQ(Describe(pages[2]), Describe(MakePage("b", 0, 0)));
  EXPECT_EQ(Describe(pages[3]), Describe(OldPage(3)));
}

// A folder copied from an old disk may hold DOVRA.INI; an exact dovra.ini still wins.
TEST_F(ScriptFolder, ScriptFoundWithoutRegardToCase) {
  folder_.Write("DOVRA.INI", "page 1 a.bmp\n");
  std::string errors;
  EXPECT_EQ(Load(&errors), 1);
  EXPECT_EQ(Describe(pages[1]), Describe(kA));
  WriteScript("page 1 b.bmp\n");
  EXPECT_EQ(Load(&errors), 1);
  EXPECT_EQ(Describe(pages[1]), Describe(kB));
}

TEST_F(ScriptFolder, ReadErrorEndsReadingLikeEndOfFile) {
  // The bytes read before the error, then the error.
  std::string data = "page 1 a.bmp\npage 2 b.b";
  ScriptReader reader;
  BeginScript(&reader, (const unsigned char*)data.data(), (long)data.size(), SCRIPT_END_READ_ERROR);
  ScriptStep step;
  int steps = 0;
  while (NextScriptStep(&reader, pages, &step)) steps++;
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(reader.end, SCRIPT_END_READ_ERROR);
  EXPECT_EQ(Describe(pages[1]), Describe(kA));
  EXPECT_EQ(Describe(pages[2]), Describe(OldPage(2)));  // the broken line is dropped
}

// ---- Outside input ---------------------------------------------------------------------

std::string RandomBytes(std::mt19937* random, size_t length, const std::string& without) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  while (bytes.size() < length) {
    char c = (char)byte(*random);
    if (without.find(c) == std::string::npos) bytes += c;
  }
  return bytes;
}

TEST_F(ScriptFolder, PageLinesOfGarbageLeaveTableWellFormed) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> number(0, 59), length(0, 230);
  std::string script;
  for (int i = 0; i < 3000; i++) {
    script += "page " + std::to_string(number(random)) + " " +
              RandomBytes(&random, length(random), "\n\x1a"s) + "\n";
  }
  WriteScript(script);
  std::string errors;
  EXPECT_EQ(Load(&errors), 1);
  EXPECT_EQ(errors, "");
  ExpectTableWellFormed();
  int rewritten = 0;
  for (short n = 0; n < PAGE_COUNT; n++) rewritten += Describe(pages[n]) != Describe(OldPage(n));
  EXPECT_EQ(rewritten, PAGE_COUNT);
  EXPECT_EQ(ReadBack(), script);
}

TEST_F(ScriptFolder, BinaryFileLeavesTableWellFormed) {
  std::mt19937 random(99);
  for (int i = 0; i < 20; i++) {
    std::string script = "page 1 a.bmp\n" + RandomBytes(&random, 4096, "");
    WriteScript(script);
    std::string errors;
    WORD result = Load(&errors);
    EXPECT_TRUE(result == 0 || result == 1);
    EXPECT_EQ(Describe(pages[1]), Describe(kA));
    ExpectTableWellFormed();
  }
}

}  // namespace
