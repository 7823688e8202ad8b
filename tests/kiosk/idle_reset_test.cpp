// The kiosk's idle reset with the show on the memory display: the test plays the SDL
// display's part with a clock of its own, handing the reset what the visitor does and
// sending the show the keys the reset gives, so no test waits for real seconds.
#include <gtest/gtest.h>

#include <chrono>

#include "display/memory/memory.h"
#include "kiosk/idle_reset.h"
#include "shell/main_window.h"
#include "show/pages.h"
#include "support/bmp_writer.h"
#include "support/headless_program.h"
#include "support/scratch_dir.h"

namespace dovra::test {
namespace {

using namespace std::chrono_literals;
using display::InputEvent;
using kiosk::IdleReset;

constexpr std::uint32_t kColours[] = {0xC02020, 0x2040C0, 0x20A040, 0xE0C020};

std::string SolidPicture(std::uint32_t colour) {
  BmpSpec spec;
  spec.width = 640;
  spec.height = 480;
  spec.bitCount = 24;
  spec.pixel = [colour](int, int) { return colour; };
  return MakeBmp(spec);
}

InputEvent Event(InputEvent::Kind kind) {
  InputEvent event;
  event.kind = kind;
  return event;
}

class IdleResetShowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::string script;
    for (int page = 0; page < 4; ++page) {
      const std::string name = "page" + std::to_string(page) + ".bmp";
      dir.Write(name, SolidPicture(kColours[page]));
      script += "page " + std::to_string(page) + " " + name + " 0 0\r\n";
    }
    dir.Write("dovra.ini", script);
    // The title closed, then F3 three times: page 3, and the wait starts.
    Then([] { memory::Key(VK_RETURN); });
    Then([] {
      for (int i = 0; i < 3; ++i) memory::Key(VK_F3);
    });
    Then([this] {
      ASSERT_EQ(currentPage, 3);
      idle.Start(At(0ms));
    });
  }

  // Adds a step; the show runs it the next time it waits for input.
  void Then(memory::Step step) { memory::AddStep(std::move(step)); }

  // What the kiosk display does when it wakes at `when` with nothing from the visitor: the
  // reset's keys, if due, go to the show.
  void WakeAt(std::chrono::milliseconds when) {
    Then([this, when] {
      for (const InputEvent& e : idle.TakeDue(At(when))) {
        if (e.kind == InputEvent::kKeyDown) memory::Key(e.vk);
      }
    });
  }

  // A visitor's click at `when`, on no hotspot.
  void ClickAt(std::chrono::milliseconds when) {
    Then([this, when] {
      idle.Saw(Event(InputEvent::kMouseDown), At(when));
      idle.Saw(Event(InputEvent::kMouseUp), At(when));
      memory::Click(320, 240);
    });
  }

  void ExpectPage(short page) {
    Then([page] {
      EXPECT_EQ(currentPage, page);
      EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kColours[page]));
    });
  }

  int Run() { return WinMain(1, 0, const_cast<char*>(""), SW_SHOWNORMAL); }

  static IdleReset::Clock::time_point At(std::chrono::milliseconds when) {
    return IdleReset::Clock::time_point{} + when;
  }

  ScratchDir dir;
  IdleReset idle{2s};
};

TEST_F(IdleResetShowTest, BackToPageZeroAfterTheWait) {
  WakeAt(1999ms);
  ExpectPage(3);
  WakeAt(2001ms);
  ExpectPage(0);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(memory::BeepCount(), 0);  // a key, not a hotspot: no chime
}

TEST_F(IdleResetShowTest, InputRestartsTheWait) {
  ClickAt(1500ms);
  WakeAt(2001ms);
  ExpectPage(3);
  WakeAt(3499ms);
  ExpectPage(3);
  WakeAt(3501ms);
  ExpectPage(0);
  Run();
}

// Once back at the first page the show is left alone until someone uses it again.
TEST_F(IdleResetShowTest, OnceForEachSpellWithoutInput) {
  WakeAt(2000ms);
  Then([] {
    memory::Key(VK_F3);  // a repaint now would be the reset's second key
  });
  Then([this] {
    EXPECT_EQ(currentPage, 1);
    EXPECT_EQ(idle.WaitMilliseconds(At(9000ms)), -1);
    EXPECT_TRUE(idle.TakeDue(At(9000ms)).empty());
    idle.Saw(Event(InputEvent::kKeyDown), At(10000ms));
  });
  WakeAt(11999ms);
  ExpectPage(1);
  WakeAt(12000ms);
  ExpectPage(0);
  Run();
}

TEST(IdleReset, WaitsOnlyForWhatIsLeft) {
  IdleReset idle(2s);
  const auto t0 = IdleReset::Clock::time_point{};
  EXPECT_EQ(idle.WaitMilliseconds(t0), -1);  // off until started
  idle.Start(t0);
  EXPECT_EQ(idle.WaitMilliseconds(t0), 2000);
  EXPECT_EQ(idle.WaitMilliseconds(t0 + 1500ms), 500);
  EXPECT_EQ(idle.WaitMilliseconds(t0 + 2500ms), 0);  // overdue: look now
  // The display's own events are not the visitor's.
  idle.Saw(Event(InputEvent::kExpose), t0 + 1000ms);
  idle.Saw(Event(InputEvent::kClose), t0 + 1000ms);
  EXPECT_EQ(idle.WaitMilliseconds(t0 + 1500ms), 500);
  idle.Saw(Event(InputEvent::kMouseMove), t0 + 1000ms);
  EXPECT_EQ(idle.WaitMilliseconds(t0 + 1500ms), 1500);
}

TEST(IdleReset, ZeroIsOff) {
  IdleReset idle(0s);
  const auto t0 = IdleReset::Clock::time_point{};
  idle.Start(t0);
  idle.Saw(Event(InputEvent::kKeyDown), t0);
  EXPECT_EQ(idle.WaitMilliseconds(t0 + 1h), -1);
  EXPECT_TRUE(idle.TakeDue(t0 + 1h).empty());
}

TEST(IdleReset, GivesF1PressedAndReleased) {
  IdleReset idle(1s);
  const auto t0 = IdleReset::Clock::time_point{};
  idle.Start(t0);
  const std::vector<InputEvent> keys = idle.TakeDue(t0 + 1s);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].kind, InputEvent::kKeyDown);
  EXPECT_EQ(keys[1].kind, InputEvent::kKeyUp);
  for (const InputEvent& key : keys) {
    EXPECT_EQ(key.vk, unsigned(VK_F1));
    EXPECT_FALSE(key.shift || key.alt || key.repeat);
  }
}

}  // namespace
}  // namespace dovra::test
