// The kiosk's overlay: the countdown first, then the focus ring.
#include "visitor_overlay.h"

namespace dovra::kiosk {

using display::InputEvent;

VisitorOverlay::VisitorOverlay(const IdleReset& reset) : countdown_(reset) {}

void VisitorOverlay::Filter(const InputEvent& onWindow, const InputEvent& inShow,
                            Clock::time_point /*now*/, std::vector<InputEvent>* out) {
  if (countdown_.Takes(onWindow)) {
    if (onWindow.kind == InputEvent::kMouseDown) ring_.Hide();
    return;
  }
  ring_.Filter(onWindow, inShow, out);
}

int VisitorOverlay::WaitMilliseconds(Clock::time_point now) const {
  return countdown_.WaitMilliseconds(now);
}

display::sdl::OverlayLook VisitorOverlay::Look(const display::sdl::ShowArea& area, int windowWidth,
                                               int windowHeight, Clock::time_point now) {
  display::sdl::OverlayLook look;
  look.fills = ring_.Look(area, windowWidth, windowHeight);
  countdown_.AddLook(windowWidth, windowHeight, now, &look);
  return look;
}

}  // namespace dovra::kiosk
