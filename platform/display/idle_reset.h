// The kiosk's idle reset: after a spell without input, the show is sent the F1 key, so it
// goes back to its first page by its own rule, as if the operator had pressed the key.
//
// The clock is handed in, so the display uses the real one and a test can drive its own.
#pragma once

#include <chrono>
#include <vector>

#include "display/display.h"
#include "win16.h"

namespace dovra::display {

class IdleReset {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts the wait; a zero `after` turns the reset off.
  void Start(std::chrono::milliseconds after, Clock::time_point now);

  // What the visitor does (a key, a click, a move, a touch) starts the wait again; what
  // the display does by itself (an expose, a close) does not.
  void Saw(const InputEvent& event, Clock::time_point now);

  // How long the display may wait for input before the reset falls due; -1 for no limit.
  int WaitMilliseconds(Clock::time_point now) const;

  // The key press and release once the wait is over, else nothing. The reset comes once a
  // spell: a show already back at its first page is not repainted every few seconds.
  std::vector<InputEvent> TakeDue(Clock::time_point now);

 private:
  std::chrono::milliseconds after_{0};
  Clock::time_point last_{};
  bool armed_ = false;
};

// The key the reset presses.
inline constexpr unsigned kIdleResetKey = VK_F1;

}  // namespace dovra::display
