// The whole show on the memory display: start, title dialog, pages, keys, clicks and the
// end, as a visitor and an author meet them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "display/memory/memory.h"
#include "engine/font.h"
#include "hooks/platform_hooks.h"
#include "shell/main_window.h"
#include "show/pages.h"
#include "support/bmp_writer.h"
#include "support/headless_program.h"
#include "support/pictures.h"
#include "support/scratch_dir.h"

namespace dovra::test {
namespace {

constexpr std::uint32_t kRed = 0xC02020, kBlue = 0x2040C0, kGreen = 0x20A040;

std::string SolidPicture(int width, int height, std::uint32_t colour) {
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bitCount = 24;
  spec.pixel = [colour](int, int) { return colour; };
  return MakeBmp(spec);
}

// Three pages: red at the origin, blue at (100, 50), green; hotspots between them.
const std::string kPage0 = "page 0 red.bmp 0 0 10 400 200 470 1 300 400 400 470 1000\r\n";
const std::string kPages1And2 =
    "page 1 blue.bmp 100 50 0 0 50 50 2 600 0 640 40 -1\r\n"
    "page 2 green.bmp 0 0 0 0 640 480 0\r\n";

class ShowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    dir.Write("dovra.ini", kPage0 + kPages1And2);
    dir.Write("red.bmp", SolidPicture(640, 480, kRed));
    dir.Write("blue.bmp", SolidPicture(200, 100, kBlue));
    dir.Write("green.bmp", SolidPicture(640, 480, kGreen));
  }
  // Reading a script keeps the pages it does not name, as the player does between titles;
  // the next test starts from an empty table.
  void TearDown() override {
    HeadlessTest::TearDown();
    std::fill(std::begin(pages), std::end(pages), Page{});
    currentPage = -1;
  }

  // Adds a step; the show runs it the next time it waits for input.
  void Then(memory::Step step) { memory::AddStep(std::move(step)); }
  void CloseTitle(unsigned key = VK_RETURN) {
    Then([key] {
      ASSERT_NE(GetFocus(), 0u) << "the title dialog is not up";
      EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
      memory::Key(key);
    });
  }
  int Run() { return WinMain(1, 0, const_cast<char*>(""), SW_SHOWNORMAL); }

  ScratchDir dir;
};

TEST_F(ShowTest, TitleThenPageZeroByEnterOrEscape) {
  for (unsigned key : {VK_RETURN, VK_ESCAPE}) {
    memory::Reset();
    CloseTitle(key);
    Then([] {
      EXPECT_EQ(currentPage, 0);
      EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kRed));
    });
    EXPECT_EQ(Run(), 0);
  }
}

TEST_F(ShowTest, HotspotHitBeepsOnceAndShowsTheNewPage) {
  CloseTitle();
  Then([] { memory::Click(10, 469); });  // the edge of page 0's first hotspot
  Then([] {
    EXPECT_EQ(memory::BeepCount(), 1);
    EXPECT_EQ(currentPage, 1);
    EXPECT_TRUE(ScreenAreaIs(100, 50, 300, 150, kBlue));
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 50, kLightGrey));
    EXPECT_TRUE(ScreenAreaIs(300, 50, 640, 480, kLightGrey));
    EXPECT_TRUE(ScreenAreaIs(0, 150, 300, 480, kLightGrey));
  });
  Run();
}

TEST_F(ShowTest, MissNeitherBeepsNorRepaints) {
  CloseTitle();
  Then([] {
    // A mark that any repaint would erase.
    HDC dc = GetDC(GetFocus());
    RECT mark{0, 0, 4, 4};
    FillRect(dc, &mark, GetStockObject(BLACK_BRUSH));
    ReleaseDC(GetFocus(), dc);
    memory::Click(5, 470);  // just below the hotspot: its bottom row is not part of it
  });
  Then([] {
    EXPECT_EQ(memory::BeepCount(), 0);
    EXPECT_EQ(currentPage, 0);
    EXPECT_EQ(ScreenPixel(1, 1), 0u);
  });
  Run();
}

TEST_F(ShowTest, FunctionKeysMoveAndAlwaysRepaint) {
  struct KeyCase {
    unsigned vk;
    short page;
    std::uint32_t colour;
  };
  CloseTitle();
  for (KeyCase k :
       {KeyCase{VK_F4, 2, kGreen}, KeyCase{VK_F2, 1, kLightGrey}, KeyCase{VK_F3, 2, kGreen},
        KeyCase{VK_F1, 0, kRed}, KeyCase{VK_F1, 0, kRed}, KeyCase{VK_F3, 1, kLightGrey}}) {
    Then([] {
      HDC dc = GetDC(GetFocus());
      RECT mark{0, 0, 4, 4};
      FillRect(dc, &mark, GetStockObject(BLACK_BRUSH));
      ReleaseDC(GetFocus(), dc);
    });
    Then([k] { memory::Key(k.vk); });
    Then([k] {
      EXPECT_EQ(currentPage, k.page);
      EXPECT_EQ(ScreenPixel(1, 1), k.colour);  // drawn afresh, the mark gone
    });
  }
  Run();
  EXPECT_EQ(memory::BeepCount(), 0);
}

// The red page with `text` written by the system font at (10, 10), black on white: the
// read-out exactly, so that any change of its form, zero fill or order shows.
engine::Surface RedPageWithReadout(const std::string& text) {
  engine::Surface screen(640, 480, kRed);
  engine::DrawText(screen, screen.bounds(), 10, 10, text.c_str(), int(text.size()), 0, 0xFFFFFF,
                   /*opaque=*/true);
  return screen;
}

TEST_F(ShowTest, ShiftClickShowsPageAndPointWithoutFollowingTheHotspot) {
  // Each page's hotspot covers the window and leads to the next page of the table below.
  dir.Write("dovra.ini",
            "page 0 red.bmp 0 0 0 0 640 480 3\n"
            "page 3 red.bmp 0 0 0 0 640 480 12\n"
            "page 12 red.bmp 0 0 0 0 640 480 0\n");
  struct ReadoutCase {
    short page;  // reached by plain clicks, or set in the table when negative
    int x, y;
    const char* text;
  };
  const ReadoutCase kCases[] = {
      {0, 150, 420, "00  150,420"},
      {3, 5, 120, "03  005,120"},
      {12, 639, 7, "12  639,007"},
      // The title is due: the read-out keeps the sign.
      {-1, 45, 9, "-1  045,009"},
  };
  CloseTitle();
  for (const ReadoutCase& c : kCases) {
    Then([c] {
      if (c.page < 0) currentPage = c.page;
      ASSERT_EQ(currentPage, c.page);
      memory::Click(c.x, c.y, /*shift=*/true);
    });
    Then([c] {
      EXPECT_EQ(currentPage, c.page) << "the Shift-click followed the hotspot";
      std::string name = std::string("ShowTest.Readout.") + c.text;
      for (char& ch : name) ch = (ch == ' ' || ch == ',') ? '_' : ch;
      EXPECT_TRUE(SurfacesMatch(ComposedScreen(), RedPageWithReadout(c.text), 0, name));
      if (c.page >= 0) memory::Click(320, 240);  // on to the next case's page, with a chime
    });
  }
  Run();
  EXPECT_EQ(memory::BeepCount(), 3) << "only the plain clicks chime";
}

// A page change hands the display the whole window, a Shift-click only the read-out's cell;
// either way the display ends up showing exactly the screen.
TEST_F(ShowTest, ThePresentNamesOnlyWhatChanged) {
  auto presentedIsTheScreen = [] {
    engine::Surface screen = ComposedScreen();
    EXPECT_EQ(memory::LastPresented().pixels, screen.pixels);
  };
  CloseTitle();
  Then([&] {
    presentedIsTheScreen();
    memory::Click(150, 420);  // to page 1
  });
  Then([&] {
    engine::Rect changed = memory::LastPresentedChange();
    EXPECT_EQ(changed.width(), 640);
    EXPECT_EQ(changed.height(), 480);
    presentedIsTheScreen();
    memory::Click(300, 300, /*shift=*/true);
  });
  Then([&] {
    engine::Rect changed = memory::LastPresentedChange();
    EXPECT_EQ(changed.left, 10);
    EXPECT_EQ(changed.top, 10);
    EXPECT_LT(changed.right, 120);
    EXPECT_LT(changed.bottom, 40);
    presentedIsTheScreen();
  });
  Run();
}

TEST_F(ShowTest, MissingPictureShowsOneBoxOnGreyAndItsHotspotsStillWork) {
  dir.Write("dovra.ini", "page 0 gone.bmp 0 0 0 0 100 100 2\n" + kPages1And2);
  CloseTitle();
  Then([] {
    EXPECT_EQ(testing::OpenMessageBoxTexts(), std::vector<std::string>{"OpenFile() failed!"});
    memory::Click(50, 50);  // the page's hotspot, beside the box
  });
  Then([] {
    // The click led on while the box was up; the box is still the only one.
    EXPECT_EQ(memory::BeepCount(), 1);
    EXPECT_EQ(currentPage, 2);
    EXPECT_EQ(testing::OpenMessageBoxTexts().size(), 1u);
    memory::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kGreen));
    memory::Key(VK_F1);
  });
  Then([] {
    EXPECT_EQ(testing::OpenMessageBoxTexts().size(), 1u);
    EXPECT_TRUE(ScreenAreaIs(0, 0, 100, 100, kLightGrey));
    memory::Key(VK_RETURN);
  });
  Run();
}

TEST_F(ShowTest, TargetMinusOneBringsTheTitleBackAndRereadsTheScript) {
  CloseTitle();
  Then([] { memory::Key(VK_F3); });
  Then([this] {
    dir.Write("dovra.ini", "page 0 green.bmp 0 0\n");
    memory::Click(620, 20);  // page 1's hotspot to -1
  });
  CloseTitle();
  Then([] {
    EXPECT_EQ(currentPage, 0);
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kGreen));
  });
  Run();
}

TEST_F(ShowTest, QuitHotspotEndsWinMainWithZero) {
  int blocks = testing::LiveGlobalBlocks(), objects = testing::LiveGdiObjects();
  CloseTitle();
  Then([] { memory::Click(350, 450); });
  Then([] {
    // Another step would mean the show kept running after the quit hotspot.
    ADD_FAILURE() << "the show did not end";
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(currentPage, QUIT_PAGE);
  EXPECT_EQ(memory::BeepCount(), 1);
  EXPECT_EQ(testing::LiveGlobalBlocks(), blocks);
  EXPECT_EQ(testing::LiveGdiObjects(), objects);
}

TEST_F(ShowTest, InputQueuedBehindTheQuitClickChangesNothing) {
  CloseTitle();
  Then([] {
    memory::Click(350, 450);  // quit
    memory::Key(VK_F1);
    memory::Click(10, 469);  // page 0's hotspot to page 1
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(currentPage, QUIT_PAGE);
  EXPECT_EQ(memory::BeepCount(), 1);
  EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
}

TEST_F(ShowTest, TargetOutsideTheTableShowsAnUndefinedPage) {
  dir.Write("dovra.ini", "page 0 red.bmp 0 0 0 0 100 100 60\n");
  CloseTitle();
  Then([] { memory::Click(50, 50); });
  Then([] {
    EXPECT_EQ(currentPage, 60);
    EXPECT_EQ(testing::OpenMessageBoxTexts(), std::vector<std::string>{"OpenFile() failed!"});
    memory::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kLightGrey));
    memory::Click(50, 50);  // page 60 has no hotspots
  });
  Then([] { EXPECT_EQ(memory::BeepCount(), 1); });
  Run();
}

}  // namespace
}  // namespace dovra::test
