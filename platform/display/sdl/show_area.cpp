// The show's place on the window and the mapping of the window's points back to the show.
#include "display/sdl/show_area.h"

#include <algorithm>
#include <cstdint>

namespace dovra::display::sdl {
namespace {

// floor(a / b) for b > 0, whatever the sign of a: points left of or above the show map to
// negative show coordinates, not to 0.
int FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return int((a % b != 0 && a < 0) ? q - 1 : q);
}

// The show pixel under the centre of window pixel `at`, along an axis where the show's
// `showSize` pixels are drawn `size` window pixels wide from `start`.
int ShowPixel(int at, int start, int size, int showSize) {
  const std::int64_t offset = std::int64_t(at) - start;
  return FloorDiv((2 * offset + 1) * showSize, 2 * std::int64_t(std::max(size, 1)));
}

bool IsMouse(InputEvent::Kind kind) {
  return kind == InputEvent::kMouseDown || kind == InputEvent::kMouseUp ||
         kind == InputEvent::kMouseMove;
}

}  // namespace

ShowArea FitKeepingShape(int windowWidth, int windowHeight) {
  const int w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
  // Bound by the width when the window is narrower than 4:3, else by the height.
  if (std::int64_t(w) * kScreenHeight <= std::int64_t(h) * kScreenWidth) {
    const int height = std::max(int(std::int64_t(w) * kScreenHeight / kScreenWidth), 1);
    return {0, (h - height) / 2, w, height, Filter::kNearest};
  }
  const int width = std::max(int(std::int64_t(h) * kScreenWidth / kScreenHeight), 1);
  return {(w - width) / 2, 0, width, h, Filter::kNearest};
}

int WholeScale(const ShowArea& area) {
  return std::max(1, std::min(area.width / kScreenWidth, area.height / kScreenHeight));
}

InputEvent ToShow(const ShowArea& area, InputEvent event) {
  if (!IsMouse(event.kind)) return event;
  const bool inside = event.x >= area.x && event.x - area.x < area.width && event.y >= area.y &&
                      event.y - area.y < area.height;
  if (event.kind == InputEvent::kMouseDown && !inside) return InputEvent{};
  event.x = ShowPixel(event.x, area.x, area.width, kScreenWidth);
  event.y = ShowPixel(event.y, area.y, area.height, kScreenHeight);
  return event;
}

}  // namespace dovra::display::sdl
