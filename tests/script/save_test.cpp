// Saving an edited script: scripts written in every style, one edit each, and the exact bytes
// the save must give; and the edits no line can carry, which leave the script as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "save_support.h"

using namespace std::string_literals;

namespace dovra::test {
namespace {

// The first piece of a physical line of 300 characters: a page line padded to 255.
const std::string kLongPage1 = "page 1 a.bmp 0 0" + std::string(239, ' ');

struct SaveCase {
  const char* name;
  std::string original;
  void (*edit)(Page* pages);  // applied to the table the original gives
  std::string expected;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
  *out << c.name;
}

const SaveCase kSaveCases[] = {
    {"SpacesOnlyTheChangedLine", "page 0 a.bmp 0 0\npage 1 b.bmp 0 0 1 2 3 4 5\n",
     [](Page* p) { p[1].x = 7; }, "page 0 a.bmp 0 0\npage 1 b.bmp 7 0 1 2 3 4 5\n"},
    {"CommasHotspotInScriptOrder", "page,0,a.bmp,0,0\npage,1,b.bmp,0,0,10,20,30,40,0\n",
     [](Page* p) { p[1].hotspots[0].top = 21, p[1].hotspots[0].target = 2; },
     "page,0,a.bmp,0,0\npage,1,b.bmp,0,0,10,21,30,40,2\n"},
    {"CommaSpaceCrLfNewPageAfterTheLast", "Page, 0, a.bmp, 0, 0\r\nPage, 1, b.bmp, 5, 5\r\n",
     [](Page* p) {
       p[2] = MakePage("c.bmp", 1, 2, {{0, 0, 640, 480, 1}});
     },
     "Page, 0, a.bmp, 0, 0\r\nPage, 1, b.bmp, 5, 5\r\nPage, 2, c.bmp, 1, 2, 0, 0, "
     "640, 480, 1\r\n"},
    {"FirstSeparatorOfTheLineEverywhere", "page, 1,b.bmp 0 0\n", [](Page* p) { p[1].x = 5; },
     "page, 1, b.bmp, 5, 0\n"},
    {"LineWithoutSeparatorWrittenLikeTheFirstPageLine", "page,0,a.bmp,0,0\npage\n",
     [](Page* p) { p[0] = MakePage("b.bmp", 1, 0); }, "page,0,a.bmp,0,0\npage,0,b.bmp,1,0\n"},
    {"PageWordCaseKept", "PAGE 0 A.BMP 0 0\n",
     [](Page* p) { p[0].x = 5, p[1] = MakePage("b.bmp", 0, 0); },
     "PAGE 0 a.bmp 5 0\nPAGE 1 b.bmp 0 0\n"},
    {"IndentKept", "  page 0 a.bmp 0 0\n", [](Page* p) { p[0].x = 1; }, "  page 0 a.bmp 1 0\n"},
    {"CarriageReturnInsideLineDropped", "pa\rge 1 b.bmp 0 0\r\n", [](Page* p) { p[1].x = 5; },
     "page 1 b.bmp 5 0\r\n"},
    {"ByteOrderMarkAloneThenNewLine", "\xEF\xBB\xBF",
     [](Page* p) { p[0] = MakePage("a.bmp", 0, 0); }, "\xEF\xBB\xBFpage 0 a.bmp 0 0\n"},
    {"EmptyFile", "", [](Page* p) { p[0] = MakePage("a.bmp", 0, 0); }, "page 0 a.bmp 0 0\n"},
    {"NoPageLineReadNewLineBeforeTheInvalidOne", "\xEF\xBB\xBF; notes\r\npage 1 b.bmp 0 0\n",
     [](Page* p) { p[0] = MakePage("a.bmp", 0, 0); },
     "\xEF\xBB\xBFpage 0 a.bmp 0 0\r\n; notes\r\npage 1 b.bmp 0 0\n"},
    {"InvalidCommandKeepsLaterLinesUnread", "page 0 a.bmp 0 0\nrem page 1\npage 1 b.bmp 0 0\n",
     [](Page* p) { p[1] = MakePage("c.bmp", 0, 0); },
     "page 0 a.bmp 0 0\npage 1 c.bmp 0 0\nrem page 1\npage 1 b.bmp 0 0\n"},
    {"NewLineBeforeCtrlZ", "page 0 a.bmp 0 0\n\x1apage 1 b.bmp 0 0\n",
     [](Page* p) { p[1] = MakePage("c.bmp", 0, 0); },
     "page 0 a.bmp 0 0\npage 1 c.bmp 0 0\n\x1apage 1 b.bmp 0 0\n"},
    {"NewLineAfterLineCutByCtrlZ", "page 0 a.bmp 0 0\x1a",
     [](Page* p) { p[1] = MakePage("b.bmp", 0, 0); }, "page 0 a.bmp 0 0\npage 1 b.bmp 0 0\x1a"},
    {"CtrlZInsideRewrittenLineKept", "page 0 a.bmp 0 0 1\x1a junk\npage 1 b.bmp\n",
     [](Page* p) { p[0].x = 3; }, "page 0 a.bmp 3 0 1 0 0 0 0\x1a junk\npage 1 b.bmp\n"},
    {"PageNamedTwiceLastLineRewritten", "page 1 a.bmp 0 0\npage 1 b.bmp 0 0\n",
     [](Page* p) { p[1].x = 4; }, "page 1 a.bmp 0 0\npage 1 b.bmp 4 0\n"},
    {"PageNamedTwiceDeletedEverywhere",
     "page 0 z.bmp 0 0\npage 1 a.bmp 0 0\n\npage 1 b.bmp 0 0\npage 2 c.bmp 0 0\n",
     [](Page* p) { p[1] = Page{}; }, "page 0 z.bmp 0 0\n\npage 2 c.bmp 0 0\n"},
    {"NoFinalLineEndRewritten", "page 0 a.bmp 0 0\npage 1 b.bmp 0 0", [](Page* p) { p[1].y = 9; },
     "page 0 a.bmp 0 0\npage 1 b.bmp 0 9"},
    {"NoFinalLineEndNewLineTakesItsPlace", "page 0 a.bmp 0 0\r\n\npage 1 b.bmp 0 0",
     [](Page* p) { p[2] = MakePage("c.bmp", 0, 0); },
     "page 0 a.bmp 0 0\r\n\npage 1 b.bmp 0 0\r\npage 2 c.bmp 0 0"},
    {"NoFinalLineEndDeleted", "page 0 a.bmp 0 0\npage 1 b.bmp 0 0", [](Page* p) { p[1] = Page{}; },
     "page 0 a.bmp 0 0\n"},
    {"DeletedLastLineNewOneAfterTheLineBefore", "page 0 a.bmp 0 0\npage 1 b.bmp 0 0",
     [](Page* p) { p[1] = Page{}, p[2] = MakePage("c.bmp", 0, 0); },
     "page 0 a.bmp 0 0\npage 2 c.bmp 0 0\n"},
    {"NewLineWrittenLikeTheLineBefore", "page 0 a.bmp 0 0\npage,1,b.bmp,0,0\r\n",
     [](Page* p) { p[2] = MakePage("c.bmp", 0, 0); },
     "page 0 a.bmp 0 0\npage,1,b.bmp,0,0\r\npage,2,c.bmp,0,0\r\n"},
    {"NewLineAfterPageOutsideTheTable", "page 0 a.bmp 0 0\npage 99 x.bmp\n",
     [](Page* p) { p[1] = MakePage("b.bmp", 0, 0); },
     "page 0 a.bmp 0 0\npage 99 x.bmp\npage 1 b.bmp 0 0\n"},
    {"LongLineWithBlankRestReplacedWhole",
     kLongPage1 + std::string(45, ' ') + "\npage 2 b.bmp 0 0\n", [](Page* p) { p[1].x = 5; },
     "page 1 a.bmp 5 0\npage 2 b.bmp 0 0\n"},
    {"LongLinesEndedByTheirLineEndAndByTheFile",
     kLongPage1 + "\r\npage 2 b.bmp 0 0" + std::string(239, ' '),
     [](Page* p) { p[1].x = 5, p[2].x = 5; }, "page 1 a.bmp 5 0\r\npage 2 b.bmp 5 0"},
    {"LongLineWithBlankRestNewLineAfterIt", kLongPage1 + std::string(45, ' ') + "\n",
     [](Page* p) { p[2] = MakePage("c.bmp", 0, 0); },
     kLongPage1 + std::string(45, ' ') + "\npage 2 c.bmp 0 0\n"},
    {"LongLineCutByCtrlZ", kLongPage1 + "\x1atail\n", [](Page* p) { p[1].x = 5; },
     "page 1 a.bmp 5 0\x1atail\n"},
    {"LongLineCarryingAPageKeepsIt", kLongPage1 + "page 2 b.bmp 0 0\n", [](Page* p) { p[1].x = 5; },
     "page 1 a.bmp 5 0\npage 2 b.bmp 0 0\n"},
    {"LongLineCarryingAPageDeleted", kLongPage1 + "page 2 b.bmp 0 0\n",
     [](Page* p) { p[1] = Page{}; }, "page 2 b.bmp 0 0\n"},
    {"LongLineCarriedPageRewritten", kLongPage1 + "page 2 b.bmp 0 0\n", [](Page* p) { p[2].x = 5; },
     kLongPage1 + "page 2 b.bmp 5 0\n"},
    {"LongLineEndingInInvalidWordNewLineBeforeIt", kLongPage1 + "note\npage 2 b.bmp 0 0\n",
     [](Page* p) { p[3] = MakePage("c.bmp", 0, 0); },
     kLongPage1 + "\npage 3 c.bmp 0 0\nnote\npage 2 b.bmp 0 0\n"},
    {"LongLineEndingInInvalidWordRewrittenAndNewLineAfterIt",
     kLongPage1 + "note\npage 2 b.bmp 0 0\n",
     [](Page* p) { p[1].x = 5, p[3] = MakePage("c.bmp", 0, 0); },
     "page 1 a.bmp 5 0\npage 3 c.bmp 0 0\nnote\npage 2 b.bmp 0 0\n"},
    {"WordsPast35thKeptPastIt",
     "page 0 a.bmp 0 0 1 1 9 9 1 2 2 9 9 1 3 3 9 9 1 4 4 9 9 1 5 5 9 9 1 6 6 9 9 1 "
     "note to self\n",
     [](Page* p) { p[0].x = 2, p[0].hotspots[5] = Hotspot{}; },
     "page 0 a.bmp 2 0 1 1 9 9 1 2 2 9 9 1 3 3 9 9 1 4 4 9 9 1 5 5 9 9 1 0 0 0 0 0 "
     "note to self\n"},
    {"BlanksPast35thDropped",
     "page 0 a.bmp 0 0 1 1 9 9 1 2 2 9 9 1 3 3 9 9 1 4 4 9 9 1 5 5 9 9 1 6 6 9 9 1 "
     ", \n",
     [](Page* p) {
       for (int k = 1; k < HOTSPOT_COUNT; k++) p[0].hotspots[k] = Hotspot{};
     },
     "page 0 a.bmp 0 0 1 1 9 9 1\n"},
    {"NulsKeptAndTextAfterANulStaysIgnored", "\0\0\npage 0 a.bmp 0 0\0note\npage 1\0 b.bmp\n"s,
     [](Page* p) {
       p[0].hotspots[0] = Spot({1, 2, 3, 4, 5});
     },
     "\0\0\npage 0 a.bmp 0 0 1 2 3 4 5\0note\npage 1\0 b.bmp\n"s},
    {"NumbersWrittenPlain", "page +1 a.bmp 0 0\npage 03x b.bmp 0 0\n",
     [](Page* p) { p[1].x = 1, p[3].x = 1; }, "page 1 a.bmp 1 0\npage 3 b.bmp 1 0\n"},
    {"LongNameCutOnlyWhenItsPageChanged",
     "page 0 picture_file_x.bmp 0 0\npage 1 long_name_too.bmp 0 0\n", [](Page* p) { p[0].y = 1; },
     "page 0 picture_file 0 1\npage 1 long_name_too.bmp 0 0\n"},
    {"FewerHotspotsFewerWords", "page 0 a.bmp 0 0 1 2 3 4 5 6 7 8 9 10\n",
     [](Page* p) { p[0].hotspots[1] = Hotspot{}; }, "page 0 a.bmp 0 0 1 2 3 4 5\n"},
    {"EmptySlotsBeforeAUsedOneWritten", "page 0 a.bmp 0 0\n",
     [](Page* p) {
       p[0].hotspots[0] = Spot({7, 1, 7, 2, 3});  // ends the list, and is kept as it is
       p[0].hotspots[2] = Spot({1, 2, 3, 4, 5});
     },
     "page 0 a.bmp 0 0 7 1 7 2 3 0 0 0 0 0 1 2 3 4 5\n"},
    {"EmptyNameWithSpaces", "page 3 , 5\n", [](Page* p) { p[3].y = 6; }, "page 3 , 5 6\n"},
    {"EmptyNameWithCommas", "page,3,,5\n", [](Page* p) { p[3].y = 6; }, "page,3,,5,6\n"},
    {"TooLongForOnePieceSeparatorSpacesDropped", "page, 0, a.bmp, 0, 0\n",
     [](Page* p) {
       for (Hotspot& h : p[0].hotspots) h = Spot({-32768, -32768, -32768, -32768, -32768});
     },
     "page,0,a.bmp,0,0,"
     "-32768,-32768,-32768,-32768,-32768,-32768,-32768,-32768,-32768,-32768,"
     "-32768,-32768,-32768,-32768,-32768,-32768,-32768,-32768,-32768,-32768,"
     "-32768,-32768,-32768,-32768,-32768,-32768,-32768,-32768,-32768,-32768\n"},
    {"NamesCompareUpToTheirNul", "page 0 a.bmp 0 0 \n", [](Page* p) { p[0].file[7] = 'z'; },
     "page 0 a.bmp 0 0 \n"},
    {"NameBytesKeptAsTheyAre", "page 0 a.bmp 0 0\n",
     [](Page* p) { std::memcpy(p[0].file, "caf\xc3\xa9.bmp", 10); },
     "page 0 caf\xc3\xa9.bmp 0 0\n"},
};

class SaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveTest, ChangesOnlyWhatTheAuthorChanged) {
  const SaveCase& c = GetParam();
  PageTable edited = ReadAsShow(c.original);
  c.edit(edited.pages);
  ScriptSave save = SaveScript(c.original, edited.pages);
  EXPECT_EQ(save.error, "");
  EXPECT_EQ(Shown(save.bytes), Shown(c.expected));
  ExpectSameTable(ReadAsShow(save.bytes), edited);
  ExpectSavesRoundTrip(c.original);
}

INSTANTIATE_TEST_SUITE_P(Styles, SaveTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pages no line can give ----------------------------------------------------------------

struct UnwritableCase {
  const char* name;
  const char* file;  // page 1's picture name, up to 14 bytes
  const char* error;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
  *out << c.name;
}

const UnwritableCase kUnwritableCases[] = {
    {"CapitalLetters", "aZ.bmp",
     "page 1: the picture name has capital letters, which the show reads as small\n"},
    {"Space", "my file.bmp",
     "page 1: the picture name holds a space or a comma, which end words\n"},
    {"Comma", "a,b.bmp", "page 1: the picture name holds a space or a comma, which end words\n"},
    {"Thirteen", "abcdefghi.bmp", "page 1: the picture name is longer than 12 characters\n"},
    {"FillsTheFieldWithoutNul", "abcdefghij.bmp",
     "page 1: the picture name is longer than 12 characters\n"},
    {"CarriageReturn", "a\r.bmp",
     "page 1: the picture name holds a line end, a carriage return or a Ctrl-Z\n"},
    {"CtrlZ", "a\x1a.bmp",
     "page 1: the picture name holds a line end, a carriage return or a Ctrl-Z\n"},
};

class UnwritableTest : public ::testing::TestWithParam<UnwritableCase> {};

// The good change made beside the bad one is not written either: a save is whole or nothing.
TEST_P(UnwritableTest, LeavesTheScriptAsItWas) {
  const UnwritableCase& c = GetParam();
  const std::string original = "page 0 a.bmp 0 0\r\npage 1 b.bmp 0 0\r\n";
  PageTable edited = ReadAsShow(original);
  edited.pages[0].x = 9;
  edited.pages[1] = MakePage(c.file, 0, 0);
  ScriptSave save = SaveScript(original, edited.pages);
  EXPECT_EQ(save.error, c.error);
  EXPECT_EQ(Shown(save.bytes), Shown(original));
  EXPECT_EQ(Shown(RewriteScript(original, edited.pages)), Shown(original));
}

INSTANTIATE_TEST_SUITE_P(Names, UnwritableTest, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveErrorTest, EveryBadPageIsNamed) {
  PageTable edited = {};
  edited.pages[4] = MakePage("A.bmp", 0, 0);
  edited.pages[7] = MakePage("a b", 0, 0);
  ScriptSave save = SaveScript("", edited.pages);
  EXPECT_EQ(save.error,
            "page 4: the picture name has capital letters, which the show reads as small\n"
            "page 7: the picture name holds a space or a comma, which end words\n");
  EXPECT_EQ(save.bytes, "");
}

}  // namespace
}  // namespace dovra::test
