// Where the show's 640 x 480 screen is drawn on the SDL display's window, and how a point on
// the window maps back to the show: one rule for every placement, so that the player and the
// kiosk hand the show the same coordinates for what a visitor touches.
#pragma once

#include "display/display.h"

namespace dovra::display::sdl {

// How the show's pixels become the window's at the area's scale.
enum class Filter {
  kNearest,  // each window pixel the show pixel under its centre
  kLinear,   // blended from the four show pixels nearest its centre
  // Nearest to the largest whole-number scale that fits, then linear for the rest: even,
  // crisp pixels with no shimmer; at a whole-number scale exactly nearest.
  kSharp,
};

// The show's screen on the window: a rectangle in window pixels, the rest of the window black.
struct ShowArea {
  int x = 0, y = 0;                                  // top-left corner on the window
  int width = kScreenWidth, height = kScreenHeight;  // the scaled screen's size
  Filter filter = Filter::kNearest;

  bool operator==(const ShowArea&) const = default;
};

// The player's rule: the show as large as the window allows with its shape kept, centred,
// its pixels repeated rather than smoothed. The player's 640 x 480 window shows it pixel for
// pixel; only a window manager that resizes the window anyway makes it scale.
ShowArea FitKeepingShape(int windowWidth, int windowHeight);

// The whole-number scale of a sharp filter's first stage for `area`: the largest that fits in
// it, at least 1.
int WholeScale(const ShowArea& area);

// A mouse event (touches come as the mouse too) in show pixels: each window pixel stands for
// the show pixel under its centre. A press outside the area goes nowhere (kind kNone); a move
// or a release there keeps its place beyond the show's edge, so that a button held down sees
// the pointer leave it. Other events come back as they are.
InputEvent ToShow(const ShowArea& area, InputEvent event);

}  // namespace dovra::display::sdl
