// The kiosk's one rule for scaling the show's screen.
#include "screen_fit.h"

#include <algorithm>
#include <cstdint>

#include "display/display.h"

namespace dovra::kiosk {
namespace {

using display::kScreenHeight;
using display::kScreenWidth;
using display::sdl::Filter;
using display::sdl::ShowArea;

ShowArea Centred(int screenWidth, int screenHeight, int width, int height, Filter filter) {
  return {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height, filter};
}

template <ScaleMode mode>
ShowArea Fit(int screenWidth, int screenHeight) {
  return FitScreen(screenWidth, screenHeight, mode);
}

}  // namespace

std::optional<ScaleMode> ScaleModeNamed(std::string_view name) {
  if (name == "sharp") return ScaleMode::kSharp;
  if (name == "smooth") return ScaleMode::kSmooth;
  if (name == "pixel") return ScaleMode::kPixel;
  return std::nullopt;
}

std::string_view ScaleModeName(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::kSmooth:
      return "smooth";
    case ScaleMode::kPixel:
      return "pixel";
    case ScaleMode::kSharp:
      break;
  }
  return "sharp";
}

ShowArea FitScreen(int screenWidth, int screenHeight, ScaleMode mode) {
  const int w = std::max(screenWidth, 1), h = std::max(screenHeight, 1);
  const int whole = std::min(w / kScreenWidth, h / kScreenHeight);
  // The show's extent along the screen's shorter side, at the whole-number scale.
  const int along = w <= h ? kScreenWidth * whole : kScreenHeight * whole;
  if (whole >= 1 && (mode == ScaleMode::kPixel || along * 10 >= std::min(w, h) * 9)) {
    return Centred(w, h, kScreenWidth * whole, kScreenHeight * whole, Filter::kNearest);
  }
  const Filter filter = mode == ScaleMode::kSmooth ? Filter::kLinear : Filter::kSharp;
  // Width-bound when the screen is narrower than 4:3, height-bound otherwise; the other
  // side rounded to the nearest pixel.
  if (std::int64_t(w) * kScreenHeight <= std::int64_t(h) * kScreenWidth) {
    const int fitted = int((std::int64_t(w) * kScreenHeight + kScreenWidth / 2) / kScreenWidth);
    return Centred(w, h, w, std::max(fitted, 1), filter);
  }
  const int fitted = int((std::int64_t(h) * kScreenWidth + kScreenHeight / 2) / kScreenHeight);
  return Centred(w, h, std::max(fitted, 1), h, filter);
}

FitFunction FitFor(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::kSmooth:
      return Fit<ScaleMode::kSmooth>;
    case ScaleMode::kPixel:
      return Fit<ScaleMode::kPixel>;
    case ScaleMode::kSharp:
      break;
  }
  return Fit<ScaleMode::kSharp>;
}

}  // namespace dovra::kiosk
