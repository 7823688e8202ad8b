// The kiosk's notices to systemd, sent for real through libsystemd to a stand-in socket:
// READY=1 once, WATCHDOG=1 at half the watchdog's time as the loop turns, and nothing at all
// without a service manager. The clock is the test's own; only the notices are real.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "kiosk/service_notifier.h"
#include "support/notify_socket.h"
#include "support/scratch_dir.h"

namespace dovra::kiosk {
namespace {

using namespace std::chrono_literals;
using Clock = ServiceNotifier::Clock;

// Sets or unsets environment variables for one test, and puts them back after it.
class Environment {
 public:
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      ::setenv(name.c_str(), value, 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ServiceNotifierTest : public ::testing::Test {
 protected:
  // What came by now; a notice sent is in the socket before sd_notify returns.
  std::vector<std::string> Received() {
    std::vector<std::string> notices;
    while (auto notice = socket.Next(0ms)) notices.push_back(*notice);
    return notices;
  }

  test::ScratchDir dir;
  test::NotifySocket socket;
  Environment environment;
  const Clock::time_point t0{};
};

TEST_F(ServiceNotifierTest, ReadyOnceWhenTheFirstFrameIsShown) {
  environment.Set("NOTIFY_SOCKET", socket.path().c_str());
  environment.Set("WATCHDOG_USEC", nullptr);
  ServiceNotifier notifier;
  EXPECT_TRUE(Received().empty());
  notifier.FrameShown();
  notifier.FrameShown();
  notifier.FrameShown();
  EXPECT_EQ(Received(), std::vector<std::string>{"READY=1"});
  // No watchdog: the loop is never woken for one.
  EXPECT_EQ(notifier.LoopTurned(t0), -1);
  EXPECT_TRUE(Received().empty());
}

TEST_F(ServiceNotifierTest, PingsAtHalfTheWatchdogsTimeAsTheLoopTurns) {
  environment.Set("NOTIFY_SOCKET", socket.path().c_str());
  environment.Set("WATCHDOG_USEC", "3000000");
  environment.Set("WATCHDOG_PID", nullptr);
  ServiceNotifier notifier;
  const std::vector<std::string> ping{"WATCHDOG=1"}, none;
  EXPECT_EQ(notifier.LoopTurned(t0), 1500);  // the first at once
  EXPECT_EQ(Received(), ping);
  EXPECT_EQ(notifier.LoopTurned(t0 + 1499ms), 1);
  EXPECT_EQ(Received(), none);
  EXPECT_EQ(notifier.LoopTurned(t0 + 1500ms), 1500);
  EXPECT_EQ(Received(), ping);
  // A loop that stood still for long pings once when it turns again, not once for each
  // ping it missed.
  EXPECT_EQ(notifier.LoopTurned(t0 + 9000ms), 1500);
  EXPECT_EQ(Received(), ping);
}

TEST_F(ServiceNotifierTest, WithoutAServiceManagerNothingIsSentOrWaitedFor) {
  environment.Set("NOTIFY_SOCKET", nullptr);
  environment.Set("WATCHDOG_USEC", "3000000");
  ServiceNotifier notifier;
  notifier.FrameShown();
  EXPECT_EQ(notifier.LoopTurned(t0), -1);
  EXPECT_TRUE(Received().empty());
}

struct Watchdog {
  const char* usec;
  const char* pid;
  long long expected;  // microseconds
};

TEST(WatchdogTime, OnlyForThisProcessOrTheCompositorThatStartedIt) {
  const pid_t self = 4242, parent = 4200;
  const Watchdog cases[] = {
      {"30000000", nullptr, 30000000},  {"30000000", "", 30000000},
      {"30000000", "4242", 30000000},   {"30000000", "4200", 30000000},
      {"30000000", "1", 0},             {"30000000", "42x", 0},
      {nullptr, "4242", 0},             {"", nullptr, 0},
      {"0", nullptr, 0},                {"-5", nullptr, 0},
      {"30s", nullptr, 0},              {"18446744073709551616", nullptr, 0},
      {"18446744073709551615", nullptr, 0},
  };
  for (const Watchdog& c : cases) {
    EXPECT_EQ(WatchdogTime(c.usec, c.pid, self, parent).count(), c.expected)
        << "WATCHDOG_USEC=" << (c.usec ? c.usec : "(unset)")
        << " WATCHDOG_PID=" << (c.pid ? c.pid : "(unset)");
  }
}

}  // namespace
}  // namespace dovra::kiosk
