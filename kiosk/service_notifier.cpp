// The kiosk's notices to systemd, sent with libsystemd's sd_notify.
#include "service_notifier.h"

#include <systemd/sd-daemon.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace dovra::kiosk {
namespace {

// Longer than any watchdog worth keeping, and short of overflowing the clock's count.
constexpr unsigned long long kLongestWatchdog = 365ULL * 24 * 60 * 60 * 1000 * 1000;

bool ReadNumber(const char* text, unsigned long long* value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtoull(text, &end, 10);
  return *end == '\0' && errno == 0 && text[0] != '-';
}

}  // namespace

std::chrono::microseconds WatchdogTime(const char* usec, const char* pid, pid_t self,
                                       pid_t parent) {
  unsigned long long time = 0, owner = 0;
  if (!ReadNumber(usec, &time) || time == 0 || time > kLongestWatchdog) {
    return std::chrono::microseconds(0);
  }
  if (pid && *pid) {
    if (!ReadNumber(pid, &owner)) return std::chrono::microseconds(0);
    if (owner != static_cast<unsigned long long>(self) &&
        owner != static_cast<unsigned long long>(parent)) {
      return std::chrono::microseconds(0);
    }
  }
  return std::chrono::microseconds(time);
}

ServiceNotifier::ServiceNotifier() {
  const char* socket = std::getenv("NOTIFY_SOCKET");
  notifying_ = socket && *socket;
  if (!notifying_) return;
  pingEvery_ = WatchdogTime(std::getenv("WATCHDOG_USEC"), std::getenv("WATCHDOG_PID"),
                            ::getpid(), ::getppid()) /
               2;
}

void ServiceNotifier::FrameShown() {
  if (!notifying_ || ready_) return;
  ready_ = true;
  sd_notify(0, "READY=1");
}

int ServiceNotifier::LoopTurned(Clock::time_point now) {
  if (pingEvery_ <= Clock::duration::zero()) return -1;
  if (!pinged_ || now >= nextPing_) {
    sd_notify(0, "WATCHDOG=1");
    pinged_ = true;
    nextPing_ = now + pingEvery_;
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextPing_ - now).count();
  return int(std::min<long long>(wait, INT_MAX));
}

}  // namespace dovra::kiosk
