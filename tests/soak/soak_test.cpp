// The show left running as a kiosk runs it: a long stream of random clicks and keys, from a
// fixed seed, on a show with every kind of mistake a hand-made show has. Every message box and
// every title is closed as it opens; a show that ends is started again. Nothing may crash,
// nothing may be kept between pages, and the memory in use must stay flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "display/memory/memory.h"
#include "hooks/platform_hooks.h"
#include "shell/main_window.h"
#include "show/pages.h"
#include "soak/soak_show.h"
#include "support/headless_program.h"
#include "support/scratch_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#define DOVRA_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOVRA_SOAK_UNDER_ASAN 1
#endif
#endif

namespace dovra::test {
namespace {

constexpr unsigned kSeed = 19920406;
constexpr long kDefaultEvents = 10000;
// Resident memory may grow this much after the warm-up (allocator noise, not a leak).
constexpr long kRssSlackKb = 2048;
// More closing presses in a row than this: a box or the title that doesn't go away.
constexpr int kMostClosingPresses = 20;

long SoakEvents() {
  const char* text = std::getenv("DOVRA_SOAK_EVENTS");
  long events = text ? std::atol(text) : kDefaultEvents;
  return events > 0 ? events : kDefaultEvents;
}

// VmRSS from /proc/self/status, in kB; -1 when it can't be read.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

const unsigned kOtherKeys[] = {VK_RETURN, VK_ESCAPE, VK_SPACE, VK_TAB,   'A',        'Z',
                               '0',       VK_LEFT,   VK_UP,    VK_HOME,  VK_NEXT,    VK_DELETE,
                               VK_BACK,   VK_F5,     VK_F12,   VK_SHIFT, VK_CONTROL, VK_NUMPAD0};

class Soak {
 public:
  explicit Soak(long events) : eventsLeft_(events), warmUp_(std::max(events / 10, 200L)) {}

  // Runs the show until every event has been sent, starting it again whenever it ends.
  void Run() {
    blocks_ = testing::LiveGlobalBlocks();
    objects_ = testing::LiveGdiObjects();
    while (eventsLeft_ > 0 && !stopped_) {
      long before = eventsLeft_;
      memory::Reset();
      memory::AddStep([this] { Step(); });
      WinMain(1, 0, const_cast<char*>(""), SW_SHOWNORMAL);
      CloseLeftWindows();
      if (eventsLeft_ == before && !stopped_) {
        ADD_FAILURE() << "the show ended without taking any input";
        return;
      }
      if (eventsLeft_ > 0) ++restarts_;
    }
    endRssKb_ = ResidentKb();
  }

  void Report() const {
    std::printf(
        "soak: seed %u, %ld events, %d restarts, %d message boxes closed, %d titles closed, "
        "%d windows left by the quit hotspot, RSS %ld kB after warm-up, %ld kB at the end\n",
        kSeed, eventsSent_, restarts_, boxesClosed_, titlesClosed_, windowsLeft_, warmRssKb_,
        endRssKb_);
  }

  long eventsSent() const { return eventsSent_; }
  long warmRssKb() const { return warmRssKb_; }
  long endRssKb() const { return endRssKb_; }
  int blocksAtStart() const { return blocks_; }
  int objectsAtStart() const { return objects_; }

 private:
  // Runs each time the show waits for input; adds itself again unless the soak is over.
  void Step() {
    if (stopped_) return;
    if (!testing::OpenMessageBoxTexts().empty() || currentPage < 0) {
      CloseWhatIsUp();
    } else {
      closingPresses_ = 0;
      CheckNothingKept();
      if (eventsLeft_ == 0 || stopped_) return;  // out of steps: the display closes the show
      SendRandomEvent();
    }
    memory::AddStep([this] { Step(); });
  }

  // Message boxes first (a box can be up over the title); both close with Enter.
  void CloseWhatIsUp() {
    if (++closingPresses_ > kMostClosingPresses) {
      ADD_FAILURE() << "a box or the title did not close after " << kMostClosingPresses
                    << " presses of Enter, at event " << eventsSent_;
      stopped_ = true;
      return;
    }
    if (!testing::OpenMessageBoxTexts().empty()) {
      ++boxesClosed_;
    } else {
      ++titlesClosed_;
    }
    memory::Key(VK_RETURN);
  }

  // Between events, with a page up and nothing else, the show holds no block and no object.
  void CheckNothingKept() {
    if (testing::LiveGlobalBlocks() == blocks_ && testing::LiveGdiObjects() == objects_) return;
    ADD_FAILURE() << "after event " << eventsSent_ << " on page " << currentPage << ": "
                  << testing::LiveGlobalBlocks() - blocks_ << " global blocks and "
                  << testing::LiveGdiObjects() - objects_ << " GDI objects kept";
    stopped_ = true;
  }

  void SendRandomEvent() {
    int kind = Uniform(0, 999);
    bool shift = Uniform(0, 4) == 0;
    if (kind < 450) {
      memory::Click(Uniform(-8, 647), Uniform(-8, 487), shift);
    } else if (kind < 480) {  // a press here and the release somewhere else
      memory::Press(Uniform(0, 639), Uniform(0, 479), shift);
      memory::Release(Uniform(0, 639), Uniform(0, 479));
    } else if (kind < 800) {
      memory::Key(VK_F1 + unsigned(Uniform(0, 3)), shift);
    } else if (kind < 990) {
      memory::Key(OtherKey(), shift);
    } else {  // Alt with a key; one in about five thousand events is Alt+F4
      memory::Key(Uniform(0, 49) == 0 ? VK_F4 : OtherKey(), false, /*alt=*/true);
    }
    --eventsLeft_;
    if (++eventsSent_ == warmUp_) warmRssKb_ = ResidentKb();
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  unsigned OtherKey() { return kOtherKeys[Uniform(0, int(std::size(kOtherKeys)) - 1)]; }

  // The quit hotspot ends WinMain with the show's window still there, as a program that is
  // about to exit may leave it. Another show in the same process needs it gone, with the
  // quit its WM_DESTROY posts.
  void CloseLeftWindows() { windowsLeft_ += CloseEveryWindow(); }

  std::mt19937 random_{kSeed};
  long eventsLeft_;
  long warmUp_;
  long eventsSent_ = 0;
  int restarts_ = 0;
  int boxesClosed_ = 0;
  int titlesClosed_ = 0;
  int windowsLeft_ = 0;
  int closingPresses_ = 0;
  bool stopped_ = false;
  int blocks_ = 0;
  int objects_ = 0;
  long warmRssKb_ = -1;
  long endRssKb_ = -1;
};

class SoakTest : public HeadlessTest {};

TEST_F(SoakTest, RandomClicksAndKeysOnABrokenShowKeepEverythingFlat) {
  ScratchDir dir;
  soak::WriteShow(dir);
  long events = SoakEvents();

  Soak soak(events);
  soak.Run();
  soak.Report();

  EXPECT_EQ(soak.eventsSent(), events);
  EXPECT_EQ(testing::LiveGlobalBlocks(), soak.blocksAtStart());
  EXPECT_EQ(testing::LiveGdiObjects(), soak.objectsAtStart());
  ASSERT_GT(soak.warmRssKb(), 0);
  ASSERT_GT(soak.endRssKb(), 0);
#ifdef DOVRA_SOAK_UNDER_ASAN
  // AddressSanitizer holds freed memory back in its quarantine, so resident memory grows
  // by design; its leak check stands in for this one.
  std::printf("soak: resident memory not compared under AddressSanitizer\n");
#else
  EXPECT_LE(soak.endRssKb() - soak.warmRssKb(), kRssSlackKb)
      << "resident memory grew after the warm-up";
#endif
}

}  // namespace
}  // namespace dovra::test
