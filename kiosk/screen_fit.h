// How the kiosk scales the show: where the show's 640 x 480 screen goes on the whole screen.
// The kiosk hands this rule to the SDL display as its placement's fit; the display draws the
// show there and maps touches back through the same rectangle.
#pragma once

#include "display/sdl/show_area.h"

namespace dovra::kiosk {

// The largest whole-number scale when it fills at least 90 % of the screen's shorter side
// (crisp pixels, a thin border), else the largest scale that fits, smoothly filtered; centred
// either way, the rest of the screen black.
display::sdl::ShowArea FitScreen(int screenWidth, int screenHeight);

}  // namespace dovra::kiosk
