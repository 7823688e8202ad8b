// What a program lays over the show on the SDL display's window, drawn at the window's own
// scale rather than into the show's 640 x 480 screen, and the input it takes for itself
// first: the kiosk's focus ring and its "still there?" countdown. The player sets none.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "display/display.h"
#include "display/sdl/show_area.h"
#include "engine/surface.h"

namespace dovra::display::sdl {

// The overlay's picture, in window pixels: the rectangles filled in order, then the pictures.
struct OverlayLook {
  struct Fill {
    engine::Rect rect;
    std::uint32_t colour = 0;  // 0x00RRGGBB
  };
  struct Picture {
    int x = 0, y = 0;  // where its top-left corner goes
    // Shared, so that a look asked for again and again costs no copy of its pictures.
    std::shared_ptr<const engine::Surface> pixels;
  };
  std::vector<Fill> fills;
  std::vector<Picture> pictures;

  bool empty() const { return fills.empty() && pictures.empty(); }
};

bool operator==(const OverlayLook& a, const OverlayLook& b);

class Overlay {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~Overlay() = default;

  // An event from the window: `onWindow` as it came, `inShow` the same in show pixels (kind
  // kNone for a press beside the show). Appends to `out` what the program gets in its place:
  // `inShow` itself, nothing, or events of the overlay's own.
  virtual void Filter(const InputEvent& onWindow, const InputEvent& inShow, Clock::time_point now,
                      std::vector<InputEvent>* out) = 0;
  // How long the display may wait before the look changes by itself; -1 for no limit.
  virtual int WaitMilliseconds(Clock::time_point now) const = 0;
  // The look now, on a window of the given size with the show at `area`. The display asks
  // whenever it shows the screen and whenever it wakes, and draws the look when it changed.
  virtual OverlayLook Look(const ShowArea& area, int windowWidth, int windowHeight,
                           Clock::time_point now) = 0;
};

// Takes effect at once and holds until changed. The overlay stays the caller's and must
// outlive the open display; null for none.
void SetOverlay(Overlay* overlay);

// Draws `look` over what `surface` holds, a 32-bit surface in our pixels' layout, each pixel
// or'ed with `opaque` (the alpha its format may need); clipped to the surface.
void DrawOverlay(SDL_Surface* surface, const OverlayLook& look, std::uint32_t opaque = 0);

// The window pixels `look` covers: the bounding box of its fills and pictures.
engine::Rect Extent(const OverlayLook& look);

}  // namespace dovra::display::sdl
