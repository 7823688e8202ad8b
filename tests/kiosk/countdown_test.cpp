// The countdown before the idle reset, with the show on the memory display and a clock the
// test drives: when the bar comes and what it counts, the touch or key that answers it (the
// page kept, nothing else done), and the bar's pixels on the scaled screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiosk/countdown.h"
#include "kiosk/idle_reset.h"
#include "kiosk/visitor_overlay.h"
#include "kiosk_show.h"
#include "show/pages.h"

namespace dovra::test {
namespace {

using namespace std::chrono_literals;
using display::sdl::OverlayLook;
using kiosk::Countdown;
using kiosk::IdleReset;

constexpr std::uint32_t kColours[] = {0xC02020, 0x2040C0, 0x20A040, 0xE0C020, 0x808080};

// Page 3's one hotspot, at the bottom left, leads to page 0; a touch that reached the show
// there would chime and change the page. Page 5's picture is missing: a message box.
class CountdownTest : public KioskShowTest {
 protected:
  void SetUp() override {
    KioskShowTest::SetUp();
    std::vector<ShowPage> pages;
    for (std::uint32_t colour : kColours) pages.push_back({colour, "10 400 109 449 0"});
    pages.push_back({0, "10 400 109 449 0"});
    WriteShow(pages);
    // The title closed, then F3 three times: page 3, and the reset's wait starts.
    Then([] { memory::Key(VK_RETURN); });
    Then([] {
      for (int i = 0; i < 3; ++i) memory::Key(VK_F3);
    });
    Then([this] {
      ASSERT_EQ(currentPage, 3);
      idle.Start(At(0ms));
    });
  }

  // What the kiosk's display does with the visitor's input at `when`: the idle reset told,
  // the countdown asked first, the show sent the rest.
  void Visitor(const InputEvent& e, std::chrono::milliseconds when) {
    idle.Saw(e, At(when));
    if (!countdown.Takes(e)) Deliver({e});
  }

  void Touch(int x, int y, std::chrono::milliseconds when) {
    Visitor(MouseEvent(InputEvent::kMouseDown, x, y), when);
    Visitor(MouseEvent(InputEvent::kMouseMove, x + 3, y), when);
    Visitor(MouseEvent(InputEvent::kMouseUp, x + 3, y), when);
  }

  // The display waking at `when` with nothing from the visitor: the reset's keys, if due.
  void WakeAt(std::chrono::milliseconds when) {
    Then([this, when] {
      for (const InputEvent& e : idle.TakeDue(At(when))) {
        if (e.kind == InputEvent::kKeyDown) memory::Key(e.vk);
      }
    });
  }

  // The bar drawn on a 1920 x 1080 screen at `when`, as the display draws it when it wakes.
  OverlayLook Look(std::chrono::milliseconds when) {
    OverlayLook look;
    countdown.AddLook(1920, 1080, At(when), &look);
    return look;
  }

  void ExpectPage(short page) {
    Then([page] {
      EXPECT_EQ(currentPage, page);
      EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kColours[page]));
    });
  }

  IdleReset idle{30s};
  Countdown countdown{idle};
};

struct Tick {
  std::chrono::milliseconds at;
  int secondsLeft;
  int waitMilliseconds;  // until the bar comes or its number changes
};

TEST_F(CountdownTest, TheBarCountsTheLastTenSecondsDown) {
  Then([this] {
    const Tick ticks[] = {{0ms, 0, 20000},    {19999ms, 0, 1},    {20000ms, 10, 1000},
                          {20500ms, 10, 500}, {20999ms, 10, 1},   {21000ms, 9, 1000},
                          {28000ms, 2, 1000}, {29000ms, 1, 1000}, {29001ms, 1, 999},
                          {29999ms, 1, 1}};
    for (const Tick& t : ticks) {
      EXPECT_EQ(countdown.SecondsLeft(At(t.at)), t.secondsLeft) << t.at.count() << " ms";
      EXPECT_EQ(countdown.WaitMilliseconds(At(t.at)), t.waitMilliseconds) << t.at.count() << " ms";
    }
  });
  WakeAt(29999ms);
  ExpectPage(3);
  WakeAt(30000ms);
  ExpectPage(0);
  Then([this] {
    // Back at the first page: nothing left to count.
    EXPECT_EQ(countdown.SecondsLeft(At(30000ms)), 0);
    EXPECT_EQ(countdown.WaitMilliseconds(At(30000ms)), -1);
  });
  EXPECT_EQ(Run(), 0);
}

TEST_F(CountdownTest, ATouchOnTheBarKeepsThePageAndDoesNothingElse) {
  Then([this] {
    ASSERT_FALSE(Look(25000ms).empty());
    Touch(50, 420, 25000ms);  // on the hotspot to page 0
    EXPECT_EQ(countdown.SecondsLeft(At(25000ms)), 0);
    EXPECT_TRUE(Look(25000ms).empty());
    EXPECT_EQ(countdown.WaitMilliseconds(At(25000ms)), 20000);  // the wait began again
  });
  ExpectPage(3);
  Then([] { EXPECT_EQ(memory::BeepCount(), 0); });
  WakeAt(54999ms);
  ExpectPage(3);
  WakeAt(55000ms);
  ExpectPage(0);
  Run();
}

TEST_F(CountdownTest, AKeyOnTheBarDoesNothingElse) {
  Then([this] {
    Look(25000ms);
    InputEvent f3 = KeyEvent(InputEvent::kKeyDown, VK_F3);
    EXPECT_TRUE(countdown.Takes(f3));
    f3.repeat = true;
    EXPECT_TRUE(countdown.Takes(f3));
    EXPECT_TRUE(countdown.Takes(KeyEvent(InputEvent::kKeyUp, VK_F3)));
  });
  ExpectPage(3);
  // With no bar, F3 is the show's again.
  Then([this] { Visitor(KeyEvent(InputEvent::kKeyDown, VK_F3), 26000ms); });
  ExpectPage(4);
  Run();
}

// Only a bar on the screen is answered: a touch that comes before the display has drawn it
// is the visitor's touch on the page.
TEST_F(CountdownTest, ATouchBeforeTheBarIsDrawnIsTheShows) {
  Then([this] { Touch(50, 420, 25000ms); });
  ExpectPage(0);
  Then([] { EXPECT_EQ(memory::BeepCount(), 1); });
  Run();
}

TEST_F(CountdownTest, NoBarOnTheFirstPage) {
  Then([this] { Visitor(KeyEvent(InputEvent::kKeyDown, VK_F1), 1000ms); });
  Then([this] {
    ASSERT_EQ(currentPage, 0);
    EXPECT_EQ(countdown.SecondsLeft(At(25000ms)), 0);
    EXPECT_EQ(countdown.WaitMilliseconds(At(1000ms)), -1);
    EXPECT_TRUE(Look(25000ms).empty());
  });
  Run();
}

// The reset's F1 would go to the box, which keeps the page: nothing to warn of.
TEST_F(CountdownTest, NoBarOverAMessageBox) {
  Then([this] {
    Visitor(KeyEvent(InputEvent::kKeyDown, VK_F3), 1000ms);
    Visitor(KeyEvent(InputEvent::kKeyDown, VK_F3), 1000ms);
  });
  Then([this] {
    ASSERT_EQ(currentPage, 5);
    EXPECT_EQ(countdown.SecondsLeft(At(25000ms)), 0);
    EXPECT_EQ(countdown.WaitMilliseconds(At(1000ms)), -1);
    EXPECT_TRUE(Look(25000ms).empty());
    memory::Key(VK_RETURN);  // the box's OK
  });
  Then([this] { EXPECT_EQ(countdown.SecondsLeft(At(25000ms)), 6); });
  Run();
}

// At 1920 x 1080 the bar is a tenth of the screen, 108 rows from row 972, a 4-row yellow rule
// on top; the words centred in its black below.
TEST_F(CountdownTest, TheBarAcrossTheBottomOfTheScaledScreen) {
  Then([this] {
    const OverlayLook look = Look(25000ms);
    const engine::Surface s = DrawnOverPage(look, 1920, 1080);
    for (int x : {0, 10, 1919}) {
      EXPECT_EQ(s.at(x, 971), kPage) << x;
      for (int y = 972; y < 976; ++y) EXPECT_EQ(s.at(x, y), 0xFFFF00u) << x << ", " << y;
      for (int y = 976; y < 1080; ++y) EXPECT_EQ(s.at(x, y), 0x000000u) << x << ", " << y;
    }
    ASSERT_EQ(look.pictures.size(), 1u);
    const OverlayLook::Picture& words = look.pictures[0];
    ASSERT_TRUE(words.pixels);
    EXPECT_EQ(words.x, (1920 - words.pixels->width) / 2);
    EXPECT_GE(words.y, 976);
    EXPECT_LE(words.y + words.pixels->height, 1080);
    // White letters on the bar's black.
    long white = 0;
    for (int y = words.y; y < words.y + words.pixels->height; ++y) {
      for (int x = words.x; x < words.x + words.pixels->width; ++x) white += s.at(x, y) == 0xFFFFFF;
    }
    EXPECT_GT(white, 1000);
    // The same words while the number stays, others once it changes.
    EXPECT_EQ(Look(25999ms).pictures[0].pixels, words.pixels);
    EXPECT_NE(Look(26000ms).pictures[0].pixels->pixels, words.pixels->pixels);
  });
  Run();
}

// The kiosk's overlay: the bar has the first say, and the touch that answers it takes the
// focus ring away too.
TEST_F(CountdownTest, TheOverlayAsksTheCountdownFirst) {
  Then([this] {
    kiosk::VisitorOverlay overlay(idle);
    std::vector<InputEvent> out;
    const InputEvent tab = KeyEvent(InputEvent::kKeyDown, VK_TAB);
    overlay.Filter(tab, tab, At(1000ms), &out);
    EXPECT_TRUE(out.empty());
    const OverlayLook both =
        overlay.Look({240, 0, 1440, 1080, display::sdl::Filter::kSharp}, 1920, 1080, At(25000ms));
    EXPECT_EQ(both.fills.size(), 12u + 2u);  // the ring's three frames, the bar's two parts
    const InputEvent touch = MouseEvent(InputEvent::kMouseDown, 50, 420);
    idle.Saw(touch, At(25000ms));
    overlay.Filter(touch, touch, At(25000ms), &out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(
        overlay.Look({240, 0, 1440, 1080, display::sdl::Filter::kSharp}, 1920, 1080, At(25000ms))
            .empty());
  });
  ExpectPage(3);
  Run();
}

TEST(CountdownLength, TenSecondsOrHalfTheWait) {
  const std::pair<std::chrono::milliseconds, std::chrono::milliseconds> cases[] = {
      {60s, 10s}, {20s, 10s}, {19s, 9500ms}, {8s, 4s}, {3s, 1500ms}, {0s, 0s}};
  for (const auto& [reset, length] : cases) {
    EXPECT_EQ(kiosk::CountdownLength(reset), length) << reset.count() << " ms";
  }
}

TEST(CountdownWords, SaySecondsLeft) {
  EXPECT_EQ(kiosk::CountdownWords(10), "Touch the screen to keep reading (10 seconds left)");
  EXPECT_EQ(kiosk::CountdownWords(1), "Touch the screen to keep reading (1 second left)");
}

TEST(Countdown, NothingWithoutAnIdleReset) {
  IdleReset off(0s);
  Countdown countdown(off);
  const auto t0 = std::chrono::steady_clock::time_point{};
  off.Start(t0);
  EXPECT_EQ(countdown.SecondsLeft(t0 + 1h), 0);
  EXPECT_EQ(countdown.WaitMilliseconds(t0), -1);
}

}  // namespace
}  // namespace dovra::test
