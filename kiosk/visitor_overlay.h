// What the kiosk lays over the show for its visitors, handed to the SDL display: the focus
// ring and the countdown before the idle reset. The countdown has the first say over input,
// as the bar it shows covers the page.
#pragma once

#include "countdown.h"
#include "display/sdl/overlay.h"
#include "focus_ring.h"
#include "idle_reset.h"

namespace dovra::kiosk {

class VisitorOverlay final : public display::sdl::Overlay {
 public:
  // Counts down to `reset`, which must outlive it.
  explicit VisitorOverlay(const IdleReset& reset);

  void Filter(const display::InputEvent& onWindow, const display::InputEvent& inShow,
              Clock::time_point now, std::vector<display::InputEvent>* out) override;
  int WaitMilliseconds(Clock::time_point now) const override;
  display::sdl::OverlayLook Look(const display::sdl::ShowArea& area, int windowWidth,
                                 int windowHeight, Clock::time_point now) override;

 private:
  FocusRing ring_;
  Countdown countdown_;
};

}  // namespace dovra::kiosk
