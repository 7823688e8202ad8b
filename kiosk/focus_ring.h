// The focus ring: with no touch and no pointer of their own, visitors reach every hotspot
// from the keyboard (or a keypad, or a two-switch device that sends Tab and Enter). Tab,
// Shift+Tab and the arrow keys move the focus through the page's live hotspots in the order
// the show tries them; Enter or Space follows the one in focus by sending the show a click
// where that hotspot wins it, so the show answers exactly as to a touch, chime and all. The
// ring is drawn around it over the scaled page, and goes at the next touch or click.
#pragma once

#include <vector>

#include "display/display.h"
#include "display/sdl/overlay.h"
#include "display/sdl/show_area.h"
#include "live_hotspots.h"

namespace dovra::kiosk {

class FocusRing {
 public:
  // Takes the keys that move the focus or follow a hotspot (and their releases) while the
  // show's own window takes the keys, and hands on everything else: appends to `out` what
  // the show gets, in show pixels.
  void Filter(const display::InputEvent& onWindow, const display::InputEvent& inShow,
              std::vector<display::InputEvent>* out);
  // A touch or click takes the ring away; the next Tab starts from the first hotspot again.
  void Hide();
  // The slot in focus on the page shown, or -1. The focus is dropped when the page changes,
  // when its hotspots do, and while a dialog or message box is up.
  int FocusedSlot();
  // The ring on a window of the given size with the show at `area`: nothing without a
  // focus.
  std::vector<display::sdl::OverlayLook::Fill> Look(const display::sdl::ShowArea& area,
                                                    int windowWidth, int windowHeight);

 private:
  enum Action { kPass, kNext, kPrevious, kFollow };
  static Action ActionOf(const display::InputEvent& key);
  // Brings the focus up to date with the show; false when the page does not take the keys.
  bool Follow();
  bool Take(const display::InputEvent& key, std::vector<display::InputEvent>* out);
  void Move(int step);

  int page_ = -1;
  std::vector<LiveHotspot> spots_;
  int index_ = -1;                  // into spots_; -1 for no focus
  std::vector<unsigned> heldKeys_;  // keys whose press the ring took: their releases too
};

// The ring's colours: yellow between two black lines, which stands out on any picture.
inline constexpr std::uint32_t kRingYellow = 0xFFFF00;
inline constexpr std::uint32_t kRingBlack = 0x000000;

}  // namespace dovra::kiosk
