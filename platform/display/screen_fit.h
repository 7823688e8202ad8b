// Where the show's 640 x 480 screen goes on a larger (or smaller) display, and how a point
// on that display maps back to the show. The kiosk display draws with it; its tests check
// the same rule from the outside.
#pragma once

namespace dovra::display {

// The show's screen on the display: a rectangle, the rest of the display black.
struct ScreenFit {
  int x = 0, y = 0;           // top-left corner on the display
  int width = 0, height = 0;  // the scaled screen's size
  bool smooth = false;        // a fractional scale, so the pixels are filtered smoothly
};

// The largest whole-number scale when it fills at least 90 % of the display's shorter side
// (crisp pixels, a thin border), else the largest scale that fits; centred either way.
ScreenFit FitScreen(int displayWidth, int displayHeight);

struct ShowPoint {
  int x = 0, y = 0;     // in show pixels; outside 0..639 x 0..479 on the border
  bool inside = false;  // on the scaled screen, not on the border around it
};

// The show pixel that a display pixel shows (the one under the display pixel's centre).
ShowPoint ToShow(const ScreenFit& fit, int displayX, int displayY);

// The display pixel under the centre of show pixel (x, y): where a visitor touches it.
void ToDisplay(const ScreenFit& fit, int showX, int showY, int* displayX, int* displayY);

}  // namespace dovra::display
