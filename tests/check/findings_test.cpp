// Every kind of fault the checker knows, each on a small show folder, with the exact findings
// expected: where (line and column), how bad, and of what kind.
#include <sys/stat.h>

#include <filesystem>

#include "check_fixture.h"
#include "script/script.h"

using namespace std::string_literals;

namespace dovra::test {
namespace {

using check::Level;
constexpr Level E = Level::kError, W = Level::kWarning, N = Level::kNote;

struct Expected {
  long line;
  int column;
  Level level;
  std::string kind;
};

std::string Show(const std::vector<Expected>& list) {
  std::string out;
  for (const Expected& e : list) {
    out += "{" + std::to_string(e.line) + ", " + std::to_string(e.column) + ", " +
           check::LevelName(e.level) + ", \"" + e.kind + "\"}\n";
  }
  return out;
}

// A clean show of two pages: the first leads to the second and has a quit hotspot; the
// second leads back.
const char kPage0[] = "page 0 a.bmp 0 0 0 0 100 100 1 540 380 639 480 1000\n";
const char kPage1[] = "page 1 a.bmp 0 0 200 200 300 300 0\n";
const std::string kClean = std::string(kPage0) + kPage1;

struct FolderCase {
  const char* name;
  std::string script;  // "-" for no script at all
  std::map<std::string, std::string> files;
  std::vector<Expected> findings;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
  *out << c.name;
}

std::map<std::string, std::string> Pictures(std::map<std::string, std::string> more = {}) {
  more.emplace("a.bmp", FullPicture());
  return more;
}

const FolderCase kCases[] = {
    {"Clean", kClean, Pictures(), {}},
    {"NoScript", "-", Pictures(), {{0, 0, E, "script-missing"}}},
    {"ScriptIsAFolder", "-", Pictures({{"dovra.ini/", ""}}), {{0, 0, E, "script-not-regular"}}},
    {"ScriptInCapitals", "-", Pictures({{"DOVRA.INI", kClean}}), {{0, 0, N, "script-case"}}},
    {"ByteOrderMark", "\xEF\xBB\xBF" + kClean, Pictures(), {{1, 1, N, "byte-order-mark"}}},
    {"SizeLimit",
     kClean + std::string(16777216, ' '),  // 16 MiB of blanks after the clean show
     Pictures(),
     {{3, 16777216 - int(kClean.size()) + 1, W, "size-limit"}}},
    // ---- Lines and words
    {"InvalidCommandHidesPages",
     kPage0 + "# old\n"s + kPage1,
     Pictures(),
     {{1, 30, E, "undefined-target"}, {2, 1, E, "invalid-command"}, {3, 1, W, "unread-page"}}},
    {"Tab",
     kClean + "page\t2 a.bmp\n",
     Pictures(),
     {{3, 1, E, "invalid-command"}, {3, 5, W, "tab"}}},
    {"SpaceBeforeComma",
     kClean + "page 2 , a.bmp 0 0\n",
     Pictures(),
     {{3, 8, W, "empty-word"}, {3, 10, W, "number-letters"}}},
    {"TwoCommas",
     kClean + "page 2,a.bmp,,0,0\n",
     Pictures(),
     {{3, 6, W, "unreachable"}, {3, 6, E, "no-hotspot"}, {3, 14, W, "empty-word"}}},
    {"LineStartingWithComma", kClean + ",page 2 a.bmp\n", Pictures(), {{3, 1, W, "comma-line"}}},
    {"LongLine",
     kPage0 + ("page 1 a.bmp 0 0 200 200 300 300 0" + std::string(240, ' ') + "5\n"),
     Pictures(),
     {{2, 256, W, "long-line"}, {2, 275, E, "invalid-command"}}},
    {"CtrlZHidesLines",
     kPage0 + "\x1a"s + kPage1,
     Pictures(),
     {{1, 30, E, "undefined-target"}, {2, 1, W, "ctrl-z"}, {2, 2, W, "unread-page"}}},
    {"NulHidesText",
     kPage0 + "page 1 a.bmp 0 0\0 200 200 300 300 0\n"s,
     Pictures(),
     {{2, 6, E, "no-hotspot"}, {2, 17, W, "nul"}}},
    {"PageOutsideTable", kClean + "page 50 a.bmp\n", Pictures(), {{3, 6, W, "page-number"}}},
    {"PageTwice",
     kClean + "page 1 a.bmp 0 0 200 200 300 300 0 0 0 9 9 1\n",
     Pictures(),
     {{2, 6, W, "page-again"}, {3, 36, N, "small-hotspot"}}},
    {"NameCut",
     kPage0 + "page 1 picture_file_x.bmp 0 0 200 200 300 300 0\n"s,
     Pictures({{"picture_file", FullPicture()}}),
     {{2, 8, W, "name-cut"}}},
    {"NumberWithLetters",
     kPage0 + "page 1 a.bmp 0px 0 200 200 300 300 0\n"s,
     Pictures(),
     {{2, 14, W, "number-letters"}}},
    {"NumberWraps",
     kPage0 + "page 1 a.bmp 0 0 200 200 300 65836 0\n"s,
     Pictures(),
     {{2, 30, W, "number-wraps"}}},
    {"WordsAfterSixthHotspot",
     kPage0 +
         "page 1 a.bmp 0 0 200 200 300 300 0 1 1 2 2 1 3 3 4 4 1 5 5 6 6 1 7 7 8 8 1 9 9 10 10 1 11 11 12 12 1\n"s,
     Pictures(),
     {{2, 36, N, "small-hotspot"},
      {2, 46, N, "small-hotspot"},
      {2, 56, N, "small-hotspot"},
      {2, 66, N, "small-hotspot"},
      {2, 76, N, "small-hotspot"},
      {2, 88, W, "extra-words"}}},
    // ---- Pictures
    {"PictureMissing", kClean, {}, {{1, 8, E, "picture-missing"}, {2, 8, E, "picture-missing"}}},
    {"PictureInCapitals",
     kClean,
     {{"A.BMP", FullPicture()}},
     {{1, 8, N, "picture-case"}, {2, 8, N, "picture-case"}}},
    {"PictureIsPng",
     kClean,
     {{"a.bmp", "\x89PNG\r\n\x1a\n0000000000"s}},
     {{1, 8, E, "not-bmp"}, {2, 8, E, "not-bmp"}}},
    {"Header124",
     kClean,
     {{"a.bmp", WithHeaderSize(FullPicture(), 124)}},
     {{1, 8, E, "header-size"}, {2, 8, E, "header-size"}}},
    {"TwoBitsAPixel",
     kClean,
     {{"a.bmp", WithPixelFormat(FullPicture(), 2, 0)}},
     {{1, 8, E, "pixel-format"}, {2, 8, E, "pixel-format"}}},
    {"JpegInsideABmp",
     kClean,
     {{"a.bmp", WithPixelFormat(FullPicture(), 24, 4)}},
     {{1, 8, E, "pixel-format"}, {2, 8, E, "pixel-format"}}},
    {"PictureCutOff",
     kPage0 + "page 1 a.bmp 100 0 200 200 300 300 0\n"s,
     Pictures(),
     {{2, 14, W, "picture-cut"}}},
    {"PictureOutside",
     kPage0 + "page 1 a.bmp 700 0 200 200 300 300 0\n"s,
     Pictures(),
     {{2, 14, W, "picture-outside"}, {2, 20, W, "hotspot-off-picture"}}},
    {"BitFields",
     kClean,
     {{"a.bmp", BitFieldsPicture()}},
     {{1, 8, W, "bit-fields"},
      {1, 8, W, "bits-offset"},
      {1, 32, W, "hotspot-off-picture"},
      {2, 8, W, "bit-fields"},
      {2, 8, W, "bits-offset"},
      {2, 18, W, "hotspot-off-picture"}}},
    {"GapBeforeBits",
     kClean,
     {{"a.bmp", WithGapBeforeBits(FullPicture(), 16)}},
     {{1, 8, W, "bits-offset"}, {2, 8, W, "bits-offset"}}},
    {"ShortFile",
     kClean,
     {{"a.bmp", FullPicture().substr(0, 2000)}},
     {{1, 8, W, "short-file"}, {2, 8, W, "short-file"}}},
    // ---- Hotspots
    {"EndOfListHidesSlots",
     kPage0 + "page 1 a.bmp 0 0 200 200 300 300 0 5 5 5 9 0 0 0 9 9 0\n"s,
     Pictures(),
     {{2, 46, W, "dead-hotspot"}}},
    {"InvertedHotspot",
     kPage0 + "page 1 a.bmp 0 0 300 200 200 300 0 200 200 300 300 0\n"s,
     Pictures(),
     {{2, 18, W, "inverted-hotspot"}}},
    {"HotspotOutsideWindow",
     kPage0 + "page 1 a.bmp 0 0 700 0 800 50 0 200 200 300 300 0\n"s,
     Pictures(),
     {{2, 18, W, "hotspot-outside"}}},
    {"CoveredAndOverlapping",
     kPage0 + "page 1 a.bmp 0 0 200 200 300 300 0 210 210 220 220 0 250 250 350 350 0\n"s,
     Pictures(),
     {{2, 36, W, "covered-hotspot"}, {2, 54, N, "overlap"}}},
    {"UndefinedTarget",
     kPage0 + "page 1 a.bmp 0 0 200 200 300 300 7\n"s,
     Pictures(),
     {{2, 6, E, "no-way-back"}, {2, 34, E, "undefined-target"}}},
    {"TargetOutsideTable",
     kPage0 + "page 1 a.bmp 0 0 200 200 300 300 500\n"s,
     Pictures(),
     {{2, 6, E, "no-way-back"}, {2, 34, E, "target-range"}}},
    {"QuitTypo",
     kPage0 + "page 1 a.bmp 0 0 200 200 300 300 100\n"s,
     Pictures(),
     {{2, 6, E, "no-way-back"}, {2, 34, E, "quit-typo"}}},
    {"TitleTarget",
     kPage0 + "page 1 a.bmp 0 0 200 200 300 300 -1\n"s,
     Pictures(),
     {{2, 34, N, "title-target"}}},
    {"HotspotOffPicture",
     kPage0 + "page 1 small.bmp 0 0 200 200 300 300 0\n"s,
     Pictures({{"small.bmp", MakeBmp(Picture(64, 48, 8))}}),
     {{2, 22, W, "hotspot-off-picture"}}},
    // ---- The show as a whole
    {"Unreachable",
     kClean + "page 2 a.bmp 0 0 200 200 300 300 0\n",
     Pictures(),
     {{3, 6, W, "unreachable"}}},
    {"NoHotspot",
     "page 0 a.bmp 0 0 0 0 100 100 1 540 380 639 480 1000\npage 1 a.bmp\n",
     Pictures(),
     {{2, 6, E, "no-hotspot"}}},
    {"NoWayBack",
     kPage0 + "page 1 a.bmp 0 0 200 200 300 300 2\npage 2 a.bmp 0 0 400 400 500 450 1\n"s,
     Pictures(),
     {{2, 6, E, "no-way-back"}, {3, 6, E, "no-way-back"}}},
    {"SmallHotspot",
     kPage0 + "page 1 a.bmp 0 0 200 200 219 300 0\n"s,
     Pictures(),
     {{2, 18, N, "small-hotspot"}}},
    {"NoQuit", "page 0 a.bmp 0 0 0 0 100 100 1\n"s + kPage1, Pictures(), {{0, 0, N, "no-quit"}}},
    {"DoubleTap",
     kPage0 + "page 1 a.bmp 0 0 0 0 50 50 0\n"s,
     Pictures(),
     {{1, 18, N, "double-tap"}, {2, 18, N, "double-tap"}}},
    {"NoPageZero",
     "page 1 a.bmp 0 0 200 200 300 300 1\n",
     Pictures(),
     {{0, 0, E, "no-start"},
      {0, 0, N, "no-quit"},
      {1, 6, W, "unreachable"},
      {1, 6, E, "no-way-back"}}},
};

class FindingsTest : public CheckFolder, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FindingsTest, FindsExactly) {
  const FolderCase& c = GetParam();
  Check(c.script == "-" ? nullptr : &c.script, c.files);
  std::vector<Expected> found;
  for (const check::Finding& f : findings_.Sorted()) {
    found.push_back({f.line, f.column, f.level, std::string(check::KindName(f.kind))});
    std::printf("  %s\n", check::FormatFinding(f).c_str());
  }
  EXPECT_EQ(Show(found), Show(c.findings));
}

INSTANTIATE_TEST_SUITE_P(Folders, FindingsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dovra::test
