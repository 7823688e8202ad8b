// The function keys and clicks against the page table, including page numbers that lie
// outside the table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "show/pages.h"

namespace {

void ClearTable() {
  std::memset(pages, 0, sizeof pages);
  currentPage = 0;
}

void Define(short n) {
  std::strcpy(pages[n].file, "p.bmp");
}

struct KeyCase {
  const char* name;
  void (*key)();
  std::vector<short> defined;
  short from;
  short to;
};

// Names the case in test listings in place of its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

const KeyCase kKeyCases[] = {
    {"F1_UndefinedPage0", GoFirstPage, {3}, 3, 0},
    {"F1_FromTitleDue", GoFirstPage, {}, -1, 0},
    {"F2_OnPage0Stays", GoPreviousPage, {0, 1}, 0, 0},
    {"F2_StepsBackEvenToUndefined", GoPreviousPage, {5}, 5, 4},
    {"F2_NegativeStays", GoPreviousPage, {0}, -1, -1},
    {"F2_OnQuitCode", GoPreviousPage, {}, QUIT_PAGE, 999},
    {"F3_NextUndefinedStays", GoNextPage, {4}, 4, 4},
    {"F3_NextDefined", GoNextPage, {4, 5}, 4, 5},
    {"F3_OnLastPageOfTable", GoNextPage, {48, 49}, 49, 49},
    {"F3_FromTitleDueToDefinedPage0", GoNextPage, {0}, -1, 0},
    {"F3_BelowTableStays", GoNextPage, {0}, -2, -2},
    {"F3_OnQuitCodeStays", GoNextPage, {0}, QUIT_PAGE, QUIT_PAGE},
    {"F3_OnPage999Stays", GoNextPage, {0}, 999, 999},
    {"F3_OnLargestNumberStays", GoNextPage, {0}, 32767, 32767},
    {"F4_ToEndOfRun", GoLastPage, {2, 3, 4, 5, 7}, 2, 5},
    {"F4_NoCrossingAGap", GoLastPage, {2, 4, 5}, 2, 2},
    {"F4_StopsAtTableEnd", GoLastPage, {47, 48, 49}, 47, 49},
    {"F4_OnQuitCodeStays", GoLastPage, {0, 1}, QUIT_PAGE, QUIT_PAGE},
    {"F4_BelowTableStays", GoLastPage, {0, 1}, -5, -5},
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, MovesCurrentPage) {
  const KeyCase& c = GetParam();
  ClearTable();
  for (short n : c.defined) Define(n);
  currentPage = c.from;
  c.key();
  EXPECT_EQ(currentPage, c.to);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the record's order: left, right, top, bottom, target.
struct ClickCase {
  const char* name;
  std::vector<Hotspot> spots;  // of page 3, from slot 0
  short from;
  short x, y;
  ClickResult result;
  short to;
};

// Names the case in test listings in place of its bytes.
void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.name;
}

const Hotspot kBox = {100, 200, 50, 80, 4};
const Hotspot kWide = {0, 639, 0, 479, 9};

const ClickCase kClickCases[] = {
    {"TopLeftCornerHits", {kBox}, 3, 100, 50, CLICK_MOVED, 4},
    {"RightColumnHits", {kBox}, 3, 200, 50, CLICK_MOVED, 4},
    {"LastRowAboveBottomHits", {kBox}, 3, 150, 79, CLICK_MOVED, 4},
    {"BottomRowMisses", {kBox}, 3, 150, 80, CLICK_NOHIT, 3},
    {"LeftOfBoxMisses", {kBox}, 3, 99, 60, CLICK_NOHIT, 3},
    {"RightOfBoxMisses", {kBox}, 3, 201, 60, CLICK_NOHIT, 3},
    {"SlotWithEqualSidesEndsList",
     {{0, 10, 0, 10, 1}, {20, 30, 0, 10, 2}, {5, 5, 0, 0, 0}, kWide, kWide, kWide},
     3,
     300,
     300,
     CLICK_NOHIT,
     3},
    {"SlotsBeforeEndStillWork",
     {{0, 10, 0, 10, 1}, {20, 30, 0, 10, 2}, {5, 5, 0, 0, 0}, kWide},
     3,
     25,
     5,
     CLICK_MOVED,
     2},
    {"ZeroSlot0MeansNoHotspots", {{0, 0, 0, 0, 0}, kWide}, 3, 1, 1, CLICK_NOHIT, 3},
    {"LowerSlotWinsOverlap", {{0, 300, 0, 100, 7}, {0, 300, 0, 100, 8}}, 3, 10, 10, CLICK_MOVED, 7},
    {"InvertedSidesNeverHitButListGoesOn",
     {{300, 100, 0, 100, 7}, kWide},
     3,
     200,
     50,
     CLICK_MOVED,
     9},
    {"EmptyHeightNeverHitsButListGoesOn", {{0, 639, 80, 80, 7}, kWide}, 3, 10, 80, CLICK_MOVED, 9},
    {"SixthSlotIsTried",
     {kBox, kBox, kBox, kBox, kBox, {300, 400, 300, 400, 11}},
     3,
     350,
     350,
     CLICK_MOVED,
     11},
    {"SignedCoordinates", {{-50, 10, -20, 5, 6}}, 3, -10, -10, CLICK_MOVED, 6},
    {"QuitCode", {{0, 639, 0, 479, QUIT_PAGE}}, 3, 5, 5, CLICK_QUIT, QUIT_PAGE},
    {"BackToTitle", {{0, 639, 0, 479, -1}}, 3, 5, 5, CLICK_MOVED, -1},
    {"TargetOutsideTableIsFollowed", {{0, 639, 0, 479, 60}}, 3, 5, 5, CLICK_MOVED, 60},
    {"TitleDueIsNoHit", {kWide}, -1, 5, 5, CLICK_NOHIT, -1},
    {"QuitCodeIsNoHit", {kWide}, QUIT_PAGE, 5, 5, CLICK_NOHIT, QUIT_PAGE},
    {"PageAboveTableIsNoHit", {kWide}, 50, 5, 5, CLICK_NOHIT, 50},
};

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, FollowsFirstHotspotHit) {
  const ClickCase& c = GetParam();
  ClearTable();
  for (int k = 0; k < HOTSPOT_COUNT; k++) {
    // Every page gets the same spots, so a click outside the table finding any page's
    // hotspots would show as a hit.
    for (Page& page : pages) page.hotspots[k] = k < (int)c.spots.size() ? c.spots[k] : Hotspot{};
  }
  currentPage = c.from;
  EXPECT_EQ(ClickPage(c.x, c.y), c.result);
  EXPECT_EQ(currentPage, c.to);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageAtTest, NumbersOutsideTableGiveAnEmptyPage) {
  ClearTable();
  for (Page& page : pages) {
    std::strcpy(page.file, "p.bmp");
    page.hotspots[0] = kWide;
  }
  EXPECT_EQ(PageAt(0), &pages[0]);
  EXPECT_EQ(PageAt(49), &pages[49]);
  EXPECT_TRUE(PageRecordDefined(PageAt(49)));
  for (short n : {-1, -32768, 50, 60, 999, QUIT_PAGE, 32767}) {
    SCOPED_TRACE(n);
    const Page* page = PageAt(n);
    EXPECT_FALSE(PageRecordDefined(PageAt(n)));
    EXPECT_STREQ(page->file, "");
    EXPECT_EQ(page->x, 0);
    EXPECT_EQ(page->y, 0);
    EXPECT_EQ(page->hotspots[0].left, page->hotspots[0].right);
  }
}

TEST(PageAtTest, PageWithoutFileIsNotDefined) {
  ClearTable();
  pages[4].x = 10;
  pages[4].hotspots[0] = kWide;
  EXPECT_FALSE(PageRecordDefined(PageAt(4)));
  Define(4);
  EXPECT_TRUE(PageRecordDefined(PageAt(4)));
}

}  // namespace
