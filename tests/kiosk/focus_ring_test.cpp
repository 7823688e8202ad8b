// The focus ring with the show on the memory display: which hotspots Tab and the arrows
// reach and in what order, Enter and Space following the one in focus as a click would, the
// keys left to the show and to its dialogs, and the ring's pixels on the scaled screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/sdl/overlay.h"
#include "kiosk/focus_ring.h"
#include "kiosk_show.h"
#include "show/pages.h"

namespace dovra::test {
namespace {

using kiosk::FocusRing;

constexpr std::uint32_t kMenu = 0xC02020, kWhole = 0x2040C0, kSecond = 0x20A040, kThird = 0xE0C020;

// Page 0's slots: 0 and 1 apart; 2 wholly under 0; 3 with its top-left corner under 0, so
// its click must land at (200, 120), the first pixel of its own; then an empty slot ends the
// list, and slot 5 after it is never tried. Live: 0, 1 and 3.
const std::vector<ShowPage> kPages = {
    {kMenu,
     "100 100 199 149 1   300 100 399 149 2   100 100 199 149 3   150 120 249 169 3   "
     "0 0 0 0 0   500 300 599 349 2"},
    {kWhole, "0 0 639 480 0"},
    {kSecond, "10 400 109 449 0"},
    {kThird, "10 400 109 449 0"},
    {0, "0 0 639 480 0"}};  // its picture missing: a message box

class FocusRingTest : public KioskShowTest {
 protected:
  void SetUp() override {
    KioskShowTest::SetUp();
    WriteShow(kPages);
    // The title dialog's Return goes through the ring and on to the dialog.
    Then([this] { Deliver(Press(VK_RETURN)); });
    Then([] { ASSERT_EQ(currentPage, 0); });
  }

  // A key pressed and released, as the display hands both to the ring: what the show gets.
  std::vector<InputEvent> Press(unsigned vk, bool shift = false) {
    std::vector<InputEvent> out;
    const InputEvent down = KeyEvent(InputEvent::kKeyDown, vk, shift);
    ring.Filter(down, down, &out);
    const InputEvent up = KeyEvent(InputEvent::kKeyUp, vk, shift);
    ring.Filter(up, up, &out);
    return out;
  }

  // A touch at a show pixel, pressed and released.
  std::vector<InputEvent> Touch(int x, int y, bool shift = false) {
    std::vector<InputEvent> out;
    for (InputEvent::Kind kind : {InputEvent::kMouseDown, InputEvent::kMouseUp}) {
      const InputEvent e = MouseEvent(kind, x, y, shift);
      ring.Filter(e, e, &out);
    }
    return out;
  }

  // The ring drawn over the scaled page on a screen of the given size, the show at `area`.
  engine::Surface RingOnScreen(const display::sdl::ShowArea& area, int width, int height) {
    display::sdl::OverlayLook look;
    look.fills = ring.Look(area, width, height);
    return DrawnOverPage(look, width, height);
  }

  FocusRing ring;
};

struct Move {
  unsigned vk;
  bool shift;
  int slot;  // in focus after it
};

TEST_F(FocusRingTest, KeysGoThroughTheLiveHotspotsInTheOrderTheyAreTried) {
  Then([this] {
    EXPECT_EQ(ring.FocusedSlot(), -1);
    const Move moves[] = {{VK_TAB, false, 0},  {VK_TAB, false, 1},   {VK_TAB, false, 3},
                          {VK_TAB, false, 0},  {VK_TAB, true, 3},    {VK_TAB, true, 1},
                          {VK_LEFT, false, 0}, {VK_UP, false, 3},    {VK_RIGHT, false, 0},
                          {VK_DOWN, false, 1}, {VK_RIGHT, false, 3}, {VK_DOWN, false, 0}};
    for (const Move& move : moves) {
      EXPECT_TRUE(Press(move.vk, move.shift).empty()) << "the show got key " << move.vk;
      EXPECT_EQ(ring.FocusedSlot(), move.slot) << "after key " << move.vk;
    }
  });
  Then([] {
    EXPECT_EQ(currentPage, 0);
    EXPECT_EQ(memory::BeepCount(), 0);
  });
  EXPECT_EQ(Run(), 0);
}

TEST_F(FocusRingTest, BackwardsFromNoFocusStartsAtTheLast) {
  Then([this] {
    Press(VK_TAB, true);
    EXPECT_EQ(ring.FocusedSlot(), 3);
  });
  Run();
}

TEST_F(FocusRingTest, EnterFollowsTheHotspotInFocusWithItsChime) {
  Then([this] {
    Press(VK_TAB);
    Press(VK_TAB);
    Deliver(Press(VK_RETURN));
  });
  Then([] {
    EXPECT_EQ(currentPage, 2);
    EXPECT_EQ(memory::BeepCount(), 1);
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kSecond));
  });
  Run();
}

// Slot 3's top-left pixel is slot 0's, which the show tries first: the click goes where slot
// 3 wins it.
TEST_F(FocusRingTest, SpaceClicksWhereTheHotspotWinsTheClick) {
  Then([this] {
    for (int i = 0; i < 3; ++i) Press(VK_TAB);
    const std::vector<InputEvent> given = Press(VK_SPACE);
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0].kind, InputEvent::kMouseDown);
    EXPECT_EQ(given[1].kind, InputEvent::kMouseUp);
    for (const InputEvent& e : given) {
      EXPECT_EQ(e.x, 200);
      EXPECT_EQ(e.y, 120);
      EXPECT_FALSE(e.shift);  // a Shift-click would only show the read-out
    }
    Deliver(given);
  });
  Then([] {
    EXPECT_EQ(currentPage, 3);
    EXPECT_EQ(memory::BeepCount(), 1);
  });
  Run();
}

TEST_F(FocusRingTest, AKeyHeldDownFollowsOnce) {
  Then([this] {
    Press(VK_TAB);
    std::vector<InputEvent> out;
    InputEvent down = KeyEvent(InputEvent::kKeyDown, VK_RETURN);
    ring.Filter(down, down, &out);
    down.repeat = true;
    ring.Filter(down, down, &out);
    ring.Filter(down, down, &out);
    const InputEvent up = KeyEvent(InputEvent::kKeyUp, VK_RETURN);
    ring.Filter(up, up, &out);
    EXPECT_EQ(out.size(), 2u);  // one press and its release, the repeats and the key's release kept
    Deliver(out);
  });
  Then([] {
    EXPECT_EQ(currentPage, 1);
    EXPECT_EQ(memory::BeepCount(), 1);
  });
  Run();
}

TEST_F(FocusRingTest, EnterWithNothingInFocusIsTheShows) {
  Then([this] {
    const std::vector<InputEvent> given = Press(VK_RETURN);
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0].kind, InputEvent::kKeyDown);
    EXPECT_EQ(given[0].vk, unsigned(VK_RETURN));
    Deliver(given);
  });
  Then([] {
    EXPECT_EQ(currentPage, 0);
    EXPECT_EQ(memory::BeepCount(), 0);
  });
  Run();
}

TEST_F(FocusRingTest, FunctionKeysAndShiftClicksKeepTheirMeaning) {
  Then([this] {
    Press(VK_TAB);
    const std::vector<InputEvent> f3 = Press(VK_F3);
    ASSERT_EQ(f3.size(), 2u);
    EXPECT_EQ(f3[0].vk, unsigned(VK_F3));
    Deliver(f3);
  });
  Then([this] {
    EXPECT_EQ(currentPage, 1);
    // A new page: nothing in focus until the next Tab.
    EXPECT_EQ(ring.FocusedSlot(), -1);
    Press(VK_TAB);
    EXPECT_EQ(ring.FocusedSlot(), 0);
    const std::vector<InputEvent> shiftClick = Touch(320, 240, true);
    ASSERT_EQ(shiftClick.size(), 2u);
    EXPECT_TRUE(shiftClick[0].shift);
    Deliver(shiftClick);
  });
  Then([] {
    EXPECT_EQ(currentPage, 1);  // the read-out, not the hotspot
    EXPECT_EQ(memory::BeepCount(), 0);
  });
  Run();
}

TEST_F(FocusRingTest, ATouchTakesTheRingAway) {
  Then([this] {
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(ring.FocusedSlot(), 1);
    const std::vector<InputEvent> touch = Touch(600, 450);  // on no hotspot
    EXPECT_EQ(touch.size(), 2u);                            // and the show gets it
    EXPECT_EQ(ring.FocusedSlot(), -1);
    EXPECT_TRUE(ring.Look({240, 0, 1440, 1080, display::sdl::Filter::kSharp}, 1920, 1080).empty());
    Press(VK_TAB);
    EXPECT_EQ(ring.FocusedSlot(), 0);  // from the first again
  });
  Run();
}

TEST_F(FocusRingTest, DialogsAndMessageBoxesKeepTheirKeys) {
  Then([this] {
    Press(VK_TAB);
    for (int i = 0; i < 4; ++i) Deliver(Press(VK_F3));
  });
  Then([this] {
    ASSERT_EQ(currentPage, 4);  // under the message box
    EXPECT_EQ(ring.FocusedSlot(), -1);
    const std::vector<InputEvent> tab = Press(VK_TAB);
    EXPECT_EQ(tab.size(), 2u);
    EXPECT_EQ(ring.FocusedSlot(), -1);
    const std::vector<InputEvent> enter = Press(VK_RETURN);
    ASSERT_EQ(enter.size(), 2u);
    EXPECT_EQ(enter[0].vk, unsigned(VK_RETURN));
    Deliver(enter);  // OK
  });
  Then([this] {
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kLightGrey));  // the box is gone
    Press(VK_TAB);
    EXPECT_EQ(ring.FocusedSlot(), 0);
  });
  Run();
}

// ---- The ring's pixels ----------------------------------------------------------------------

// The pixels from (x, y) on, `count` of them along a row or down a column, as letters:
// P the page, B black, Y yellow, ? anything else.
std::string Letters(const engine::Surface& s, int x, int y, int count, bool down) {
  std::string letters;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = down ? s.at(x, y + i) : s.at(x + i, y);
    letters += p == kPage ? 'P' : p == 0x000000 ? 'B' : p == 0xFFFF00 ? 'Y' : '?';
  }
  return letters;
}

long RingPixels(const engine::Surface& s) {
  long count = 0;
  for (std::uint32_t p : s.pixels) count += p != kPage;
  return count;
}

// At 1920 x 1080 the show is 1440 x 1080, 240 pixels in: 2.25 window pixels a show pixel.
// Slot 0 holds show pixels x 100 to 199 and y 100 to 148. The window pixels whose centres
// fall on those are x 465 to 689 (465.5 / 2.25 = 100.2 after the 240 border, 689.5 is
// 199.8) and y 225 to 334 (225.5 / 2.25 = 100.2, 334.5 / 2.25 = 148.7). Outside them: 2
// black, 4 yellow, 2 black, so the ring spans x 457 to 697 and y 217 to 342.
TEST_F(FocusRingTest, TheRingIsDrawnOutsideTheHotspotOnTheScaledScreen) {
  Then([this] {
    Press(VK_TAB);
    const engine::Surface s =
        RingOnScreen({240, 0, 1440, 1080, display::sdl::Filter::kSharp}, 1920, 1080);
    EXPECT_EQ(Letters(s, 455, 280, 12, false), "PPBBYYYYBBPP");  // left edge, x 455 to 466
    EXPECT_EQ(Letters(s, 688, 280, 12, false), "PPBBYYYYBBPP");  // right edge, x 688 to 699
    EXPECT_EQ(Letters(s, 577, 215, 12, true), "PPBBYYYYBBPP");   // top edge, y 215 to 226
    EXPECT_EQ(Letters(s, 577, 333, 12, true), "PPBBYYYYBBPP");   // bottom edge, y 333 to 344
    EXPECT_EQ(Letters(s, 455, 215, 6, true), "PPPPPP");          // beside the corner
    EXPECT_EQ(Letters(s, 457, 217, 8, true), "BBBBBBBB");        // down the outer line
    // The ring and nothing else: 241 x 126 around 225 x 110.
    EXPECT_EQ(RingPixels(s), 241L * 126 - 225L * 110);
  });
  Run();
}

// The whole page's hotspot takes all of the show, 1440 x 1080 at x 240: there is no room
// above or below it, so the ring moves in over the page there.
TEST_F(FocusRingTest, AtTheScreensEdgeTheRingMovesInOverTheHotspot) {
  Then([this] { Deliver(Press(VK_F3)); });
  Then([this] {
    ASSERT_EQ(currentPage, 1);
    Press(VK_TAB);
    const engine::Surface s =
        RingOnScreen({240, 0, 1440, 1080, display::sdl::Filter::kSharp}, 1920, 1080);
    EXPECT_EQ(Letters(s, 230, 540, 12, false), "PPBBYYYYBBPP");
    EXPECT_EQ(Letters(s, 1678, 540, 12, false), "PPBBYYYYBBPP");
    EXPECT_EQ(Letters(s, 960, 0, 10, true), "BBYYYYBBPP");
    EXPECT_EQ(Letters(s, 960, 1070, 10, true), "PPBBYYYYBB");
  });
  Run();
}

// At 3840 x 2160 (4.5 times, 480 in) the ring is twice as thick: 4 black, 8 yellow, 4 black.
// Slot 0's left column, 100, starts at window x 930 (930.5 - 480 = 450.5, / 4.5 = 100.1).
TEST_F(FocusRingTest, OnALargerScreenTheRingIsThicker) {
  Then([this] {
    Press(VK_TAB);
    const engine::Surface s =
        RingOnScreen({480, 0, 2880, 2160, display::sdl::Filter::kSharp}, 3840, 2160);
    EXPECT_EQ(Letters(s, 912, 560, 20, false), "PPBBBBYYYYYYYYBBBBPP");
  });
  Run();
}

}  // namespace
}  // namespace dovra::test
