// The whole show on the headless display: start, title dialog, pages, keys, clicks and the
// end, as a visitor and an author meet them.
#include <gtest/gtest.h>

#include "display/headless.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "support/bmp_writer.h"
#include "support/headless_program.h"
#include "support/scratch_dir.h"
#include "testing.h"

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

  // Adds a step; the show runs it the next time it waits for input.
  void Then(headless::Step step) { headless::AddStep(std::move(step)); }
  void CloseTitle(unsigned key = VK_RETURN) {
    Then([key] {
      ASSERT_NE(GetFocus(), 0u) << "the title dialog is not up";
      EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
      headless::Key(key);
    });
  }
  int Run() { return WinMain(1, 0, const_cast<char*>(""), SW_SHOWNORMAL); }

  ScratchDir dir;
};

TEST_F(ShowTest, TitleThenPageZeroByEnterOrEscape) {
  for (unsigned key : {VK_RETURN, VK_ESCAPE}) {
    headless::Reset();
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
  Then([] { headless::Click(10, 469); });  // the edge of page 0's first hotspot
  Then([] {
    EXPECT_EQ(headless::BeepCount(), 1);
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
    headless::Click(5, 470);  // just below the hotspot: its bottom row is not part of it
  });
  Then([] {
    EXPECT_EQ(headless::BeepCount(), 0);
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
    Then([k] { headless::Key(k.vk); });
    Then([k] {
      EXPECT_EQ(currentPage, k.page);
      EXPECT_EQ(ScreenPixel(1, 1), k.colour);  // drawn afresh, the mark gone
    });
  }
  Run();
  EXPECT_EQ(headless::BeepCount(), 0);
}

TEST_F(ShowTest, ShiftClickShowsPageAndPointWithoutFollowingTheHotspot) {
  CloseTitle();
  Then([] { headless::Click(150, 420, /*shift=*/true); });
  Then([] {
    EXPECT_EQ(currentPage, 0);
    EXPECT_EQ(headless::BeepCount(), 0);
    // "00  150,420" in black on white at (10, 10), over the red page.
    engine::Surface screen = headless::Screen();
    int black = 0, white = 0;
    for (int y = 10; y < 26; ++y) {
      for (int x = 10; x < 90; ++x) {
        black += screen.at(x, y) == 0;
        white += screen.at(x, y) == 0xFFFFFF;
      }
    }
    EXPECT_GT(black, 40);
    EXPECT_GT(white, 400);
    EXPECT_EQ(screen.at(9, 9), kRed);
    EXPECT_EQ(screen.at(5, 30), kRed);
  });
  Run();
}

// A page change hands the display the whole window, a Shift-click only the read-out's cell;
// either way the display ends up showing exactly the screen.
TEST_F(ShowTest, ThePresentNamesOnlyWhatChanged) {
  auto presentedIsTheScreen = [] {
    engine::Surface screen = headless::Screen();
    EXPECT_EQ(headless::LastPresented().pixels, screen.pixels);
  };
  CloseTitle();
  Then([&] {
    presentedIsTheScreen();
    headless::Click(150, 420);  // to page 1
  });
  Then([&] {
    engine::Rect changed = headless::LastPresentedChange();
    EXPECT_EQ(changed.width(), 640);
    EXPECT_EQ(changed.height(), 480);
    presentedIsTheScreen();
    headless::Click(300, 300, /*shift=*/true);
  });
  Then([&] {
    engine::Rect changed = headless::LastPresentedChange();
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
    headless::Click(50, 50);  // the page's hotspot, beside the box
  });
  Then([] {
    // The click led on while the box was up; the box is still the only one.
    EXPECT_EQ(headless::BeepCount(), 1);
    EXPECT_EQ(currentPage, 2);
    EXPECT_EQ(testing::OpenMessageBoxTexts().size(), 1u);
    headless::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kGreen));
    headless::Key(VK_F1);
  });
  Then([] {
    EXPECT_EQ(testing::OpenMessageBoxTexts().size(), 1u);
    EXPECT_TRUE(ScreenAreaIs(0, 0, 100, 100, kLightGrey));
    headless::Key(VK_RETURN);
  });
  Run();
}

TEST_F(ShowTest, TargetMinusOneBringsTheTitleBackAndRereadsTheScript) {
  CloseTitle();
  Then([] { headless::Key(VK_F3); });
  Then([this] {
    dir.Write("dovra.ini", "page 0 green.bmp 0 0\n");
    headless::Click(620, 20);  // page 1's hotspot to -1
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
  Then([] { headless::Click(350, 450); });
  Then([] {
    // Another step would mean the show kept running after the quit hotspot.
    ADD_FAILURE() << "the show did not end";
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(currentPage, QUIT_PAGE);
  EXPECT_EQ(headless::BeepCount(), 1);
  EXPECT_EQ(testing::LiveGlobalBlocks(), blocks);
  EXPECT_EQ(testing::LiveGdiObjects(), objects);
}

TEST_F(ShowTest, InputQueuedBehindTheQuitClickChangesNothing) {
  CloseTitle();
  Then([] {
    headless::Click(350, 450);  // quit
    headless::Key(VK_F1);
    headless::Click(10, 469);  // page 0's hotspot to page 1
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(currentPage, QUIT_PAGE);
  EXPECT_EQ(headless::BeepCount(), 1);
  EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
}

TEST_F(ShowTest, TargetOutsideTheTableShowsAnUndefinedPage) {
  dir.Write("dovra.ini", "page 0 red.bmp 0 0 0 0 100 100 60\n");
  CloseTitle();
  Then([] { headless::Click(50, 50); });
  Then([] {
    EXPECT_EQ(currentPage, 60);
    EXPECT_EQ(testing::OpenMessageBoxTexts(), std::vector<std::string>{"OpenFile() failed!"});
    headless::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kLightGrey));
    headless::Click(50, 50);  // page 60 has no hotspots
  });
  Then([] { EXPECT_EQ(headless::BeepCount(), 1); });
  Run();
}

}  // namespace
}  // namespace dovra::test
