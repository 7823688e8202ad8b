// How the kiosk scales the show: where the show's 640 x 480 screen goes on the whole screen,
// and how its pixels are filtered. The kiosk hands one of these rules to the SDL display as
// its placement's fit; the display draws the show there and maps touches back through the
// same rectangle.
#pragma once

#include <optional>
#include <string_view>

#include "display/sdl/show_area.h"

namespace dovra::kiosk {

enum class ScaleMode {
  kSharp,   // the fitted size; whole-number nearest, then linear for the rest (the default)
  kSmooth,  // the fitted size; linear alone at a fractional scale
  kPixel,   // the largest whole-number scale, nearest, the rest of the screen black
};

// The mode named as --scale takes it ("sharp", "smooth", "pixel"); nothing for another word.
std::optional<ScaleMode> ScaleModeNamed(std::string_view name);
// The name ScaleModeNamed takes for `mode`.
std::string_view ScaleModeName(ScaleMode mode);

// The fitted size: the largest whole-number scale when it fills at least 90 % of the screen's
// shorter side (crisp pixels, a thin border), else the largest scale that fits; centred
// either way, the rest of the screen black. A fractional scale is filtered by `mode`; a
// whole-number one is always nearest. For kPixel, the largest whole-number scale that fits,
// or the fitted size on a screen smaller than the show.
display::sdl::ShowArea FitScreen(int screenWidth, int screenHeight, ScaleMode mode);

// FitScreen for one mode, as the display's placement takes it.
using FitFunction = display::sdl::ShowArea (*)(int screenWidth, int screenHeight);
FitFunction FitFor(ScaleMode mode);

}  // namespace dovra::kiosk
