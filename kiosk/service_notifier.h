// What the kiosk tells the service manager that runs a station (systemd, through sd_notify):
// that it is ready once the show's first frame is on the screen, and that it is alive at each
// turn of its event loop, often enough for the unit's watchdog. A kiosk that hangs then stops
// saying so, and systemd restarts it. Without a service manager (no NOTIFY_SOCKET) nothing is
// sent and the event loop is never woken for it.
#pragma once

#include <sys/types.h>

#include <chrono>

#include "display/sdl/control.h"

namespace dovra::kiosk {

// The watchdog's time as systemd hands it over (WATCHDOG_USEC) when it is meant for this
// process: WATCHDOG_PID unset, this process's or its parent's. The parent is a compositor
// (cage) that a unit of one's own runs as its main process with the kiosk inside, which pings
// nothing itself. Zero when there is no watchdog for it.
std::chrono::microseconds WatchdogTime(const char* usec, const char* pid, pid_t self,
                                       pid_t parent);

class ServiceNotifier final : public display::sdl::LifeSigns {
 public:
  // Reads NOTIFY_SOCKET, WATCHDOG_USEC and WATCHDOG_PID from the environment.
  ServiceNotifier();

  // READY=1, once: the first frame is what a started station shows.
  void FrameShown() override;

  // WATCHDOG=1 when half the watchdog's time has passed since the last, the first at once;
  // the loop may then wait until the next is due.
  int LoopTurned(Clock::time_point now) override;

 private:
  bool notifying_ = false;
  bool ready_ = false;
  Clock::duration pingEvery_{0};  // zero: no watchdog
  bool pinged_ = false;
  Clock::time_point nextPing_{};
};

}  // namespace dovra::kiosk
