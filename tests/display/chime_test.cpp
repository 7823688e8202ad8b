// The chime's sound device is open only around a chime, so a show left on a page has no audio
// thread waking the machine. Runs on SDL's dummy sound driver, which needs no sound card.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>

#include "display/sdl/chime.h"

namespace {

namespace sdl = dovra::display::sdl;
using namespace std::chrono_literals;

int ThreadCount() {
  return int(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                           std::filesystem::directory_iterator()));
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
  EXPECT_FALSE(sdl::ChimeDeviceOpen());
  sdl::PlayChime();
  ASSERT_TRUE(Eventually(sdl::ChimeDeviceOpen, 5s)) << "the chime never opened a device";
  EXPECT_GT(ThreadCount(), quiet) << "no audio thread while the chime plays";
  EXPECT_TRUE(Eventually([] { return !sdl::ChimeDeviceOpen(); }, 5s))
      << "the device stays open after the chime";
  EXPECT_TRUE(Eventually([&] { return ThreadCount() == quiet; }, 5s))
      << "threads left running after the chime: " << ThreadCount() << " for " << quiet;
}

TEST_F(ChimeTest, BurstOfChimesKeepsOneDeviceAndThenCloses) {
  for (int i = 0; i < 20; ++i) sdl::PlayChime();
  ASSERT_TRUE(Eventually(sdl::ChimeDeviceOpen, 5s));
  EXPECT_TRUE(Eventually([] { return !sdl::ChimeDeviceOpen(); }, 5s));
}

TEST_F(ChimeTest, StoppingWhilePlayingEndsCleanly) {
  sdl::PlayChime();
  ASSERT_TRUE(Eventually(sdl::ChimeDeviceOpen, 5s));
  sdl::StopChime();
  EXPECT_FALSE(sdl::ChimeDeviceOpen());
  sdl::PlayChime();  // after a stop, a chime is silent and harmless
  EXPECT_FALSE(sdl::ChimeDeviceOpen());
}

// Xlib ends the program with exit() when the X server goes away, whatever the chime's thread
// is doing; the program must still end with that status, not abort.
TEST_F(ChimeTest, ExitWhileTheChimeRunsEndsWithItsStatus) {
  sdl::PlayChime();
  ASSERT_TRUE(Eventually(sdl::ChimeDeviceOpen, 5s));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child has no chime thread of its own (fork copies only the caller), but the state
    // says one runs, as it does in a program that leaves through exit().
    std::exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 1);
  }
}

}  // namespace
