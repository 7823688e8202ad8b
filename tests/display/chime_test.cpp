// The chime's sound device is open only around a chime, so a show left on a page has no audio
// thread waking the machine. Runs on SDL's dummy sound driver, which needs no sound card.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "display/sdl/chime.h"

namespace {

namespace sdl = dovra::display::sdl;
using namespace std::chrono_literals;

int ThreadCount() {
  return int(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                           std::filesystem::directory_iterator()));
}

// SDL plays an open device from a thread of its own, named SDLAudioP and the device's number:
// while one runs, the device is open and wakes the machine.
int AudioThreads() {
  int count = 0;
  std::error_code ignored;  // a thread may end while the list is read
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) ++count;
  }
  return count;
}

// Polls `condition` until it holds or `limit` has passed.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class ChimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    sdl::StartChime();
  }
  void TearDown() override {
    sdl::StopChime();
    SDL_Quit();
    unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_F(ChimeTest, DeviceOpensForAChimeAndClosesAfterIt) {
  const int quiet = ThreadCount();
  EXPECT_EQ(AudioThreads(), 0) << "a device is open before any chime";
  sdl::PlayChime();
  ASSERT_TRUE(Eventually([] { return AudioThreads() == 1; }, 5s))
      << "the chime never opened a device";
  EXPECT_TRUE(Eventually([] { return AudioThreads() == 0; }, 5s))
      << "the device stays open after the chime";
  EXPECT_TRUE(Eventually([&] { return ThreadCount() == quiet; }, 5s))
      << "threads left running after the chime: " << ThreadCount() << " for " << quiet;
}

TEST_F(ChimeTest, BurstOfChimesKeepsOneDeviceAndThenCloses) {
  for (int i = 0; i < 20; ++i) sdl::PlayChime();
  ASSERT_TRUE(Eventually([] { return AudioThreads() > 0; }, 5s));
  int most = 0;
  EXPECT_TRUE(Eventually(
      [&most] {
        const int now = AudioThreads();
        most = std::max(most, now);
        return now == 0;
      },
      5s));
  EXPECT_EQ(most, 1) << "a device opened for each chime";
}

TEST_F(ChimeTest, StoppingWhilePlayingEndsCleanly) {
  sdl::PlayChime();
  ASSERT_TRUE(Eventually([] { return AudioThreads() == 1; }, 5s));
  sdl::StopChime();
  EXPECT_TRUE(Eventually([] { return AudioThreads() == 0; }, 1s)) << "the device outlived the stop";
  sdl::PlayChime();  // after a stop, a chime is silent and harmless
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(AudioThreads(), 0) << "a chime after the stop opened a device";
}

// Xlib ends the program with exit() when the X server goes away, whatever the chime's thread
// is doing; the program must still end with that status, not abort. The program is this one
// started afresh for the statement alone: a child forked from a process with threads may only
// exec, and one that went on to exit() could hang on a lock another thread held at the fork.
TEST_F(ChimeTest, ExitWhileTheChimeRunsEndsWithItsStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        sdl::PlayChime();
        if (!Eventually([] { return AudioThreads() == 1; }, 5s)) std::exit(2);
        std::exit(1);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
