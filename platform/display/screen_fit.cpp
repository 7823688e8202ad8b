// The kiosk's one rule for scaling the show's screen and mapping points back.
#include "display/screen_fit.h"

#include <algorithm>
#include <cstdint>

#include "display/display.h"

namespace dovra::display {
namespace {

// floor(a / b) for b > 0, whatever the sign of a: points left of or above the screen map to
// negative show coordinates, not to 0.
int FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return int((a % b != 0 && a < 0) ? q - 1 : q);
}

ScreenFit Centred(int displayWidth, int displayHeight, int width, int height, bool smooth) {
  return {(displayWidth - width) / 2, (displayHeight - height) / 2, width, height, smooth};
}

}  // namespace

ScreenFit FitScreen(int displayWidth, int displayHeight) {
  const int w = std::max(displayWidth, 1), h = std::max(displayHeight, 1);
  const int whole = std::min(w / kScreenWidth, h / kScreenHeight);
  // The screen's extent along the display's shorter side, at the whole-number scale.
  const int along = w <= h ? kScreenWidth * whole : kScreenHeight * whole;
  if (whole >= 1 && along * 10 >= std::min(w, h) * 9) {
    return Centred(w, h, kScreenWidth * whole, kScreenHeight * whole, false);
  }
  // Width-bound when the display is narrower than 4:3, height-bound otherwise; the other
  // side rounded to the nearest pixel.
  if (std::int64_t(w) * kScreenHeight <= std::int64_t(h) * kScreenWidth) {
    const int fitted = int((std::int64_t(w) * kScreenHeight + kScreenWidth / 2) / kScreenWidth);
    return Centred(w, h, w, std::max(fitted, 1), true);
  }
  const int fitted = int((std::int64_t(h) * kScreenWidth + kScreenHeight / 2) / kScreenHeight);
  return Centred(w, h, std::max(fitted, 1), h, true);
}

ShowPoint ToShow(const ScreenFit& fit, int displayX, int displayY) {
  const std::int64_t dx = std::int64_t(displayX) - fit.x, dy = std::int64_t(displayY) - fit.y;
  ShowPoint p;
  p.x = FloorDiv((2 * dx + 1) * kScreenWidth, 2 * std::int64_t(fit.width));
  p.y = FloorDiv((2 * dy + 1) * kScreenHeight, 2 * std::int64_t(fit.height));
  p.inside = dx >= 0 && dx < fit.width && dy >= 0 && dy < fit.height;
  return p;
}

void ToDisplay(const ScreenFit& fit, int showX, int showY, int* displayX, int* displayY) {
  *displayX = fit.x + FloorDiv((2 * std::int64_t(showX) + 1) * fit.width, 2 * kScreenWidth);
  *displayY = fit.y + FloorDiv((2 * std::int64_t(showY) + 1) * fit.height, 2 * kScreenHeight);
}

}  // namespace dovra::display
