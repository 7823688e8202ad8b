// The kiosk's idle reset: after a spell without input, any message box is closed as its OK
// would close it and the show is sent the F1 key, so it goes back to its first page by its own
// rule, as if the operator had answered the box and pressed the key. The kiosk hands it to the
// SDL display, which asks it when to wake and what to send.
//
// The clock is handed in, so the display uses the real one and a test can drive its own.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "display/display.h"
#include "display/sdl/control.h"
#include "win16.h"

namespace dovra::kiosk {

class IdleReset final : public display::sdl::IdleWatch {
 public:
  // Resets after `after` without input; zero turns the reset off.
  explicit IdleReset(std::chrono::milliseconds after);

  // Starts the wait.
  void Start(Clock::time_point now) override;

  // What the visitor does (a key, a click, a move, a touch) starts the wait again; what
  // the display does by itself (an expose, a close) does not.
  void Saw(const display::InputEvent& event, Clock::time_point now) override;

  // How long the display may wait for input before the reset falls due; -1 for no limit.
  int WaitMilliseconds(Clock::time_point now) const override;

  // Once the wait is over, closes the message boxes that are up and gives the key press and
  // release; else nothing. The reset comes once a spell: a show already back at its first
  // page is not repainted every few seconds, nor its box reopened if that page fails.
  std::vector<display::InputEvent> TakeDue(Clock::time_point now) override;

  // When the reset falls due, while it waits to; the countdown before it reads this.
  std::optional<Clock::time_point> DueAt() const;
  // The spell without input it waits for; zero when off.
  std::chrono::milliseconds after() const { return after_; }

 private:
  std::chrono::milliseconds after_{0};
  Clock::time_point last_{};
  bool armed_ = false;
};

// The key the reset presses.
inline constexpr unsigned kIdleResetKey = VK_F1;

}  // namespace dovra::kiosk
