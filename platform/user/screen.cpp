#include "user/screen.h"

#include <algorithm>
#include <cstring>

#include "display/display.h"
#include "user/paint.h"
#include "user/window.h"

namespace dovra::user {
namespace {

constexpr std::uint32_t kDesktop = engine::Pixel(0, 128, 128);

void Blit(engine::Surface& screen, const engine::Surface& from, int x, int y) {
  engine::Rect r = engine::Intersect({x, y, x + from.width, y + from.height}, screen.bounds());
  if (r.empty()) return;
  for (int row = r.top; row < r.bottom; ++row) {
    std::memcpy(screen.row(row) + r.left, from.row(row - y) + (r.left - x),
                std::size_t(r.width()) * sizeof(std::uint32_t));
  }
}

}  // namespace

engine::Surface ComposeScreen() {
  PayOwedErases();
  engine::Surface screen(display::kScreenWidth, display::kScreenHeight, kDesktop);
  for (HWND hwnd : ZOrder()) {
    Window* w = Find(hwnd);
    if (w && w->visible && w->surface) Blit(screen, *w->surface, w->rect.left, w->rect.top);
  }
  return screen;
}

void PresentIfChanged() {
  if (TakeScreenChanged()) display::Present(ComposeScreen());
}

}  // namespace dovra::user
