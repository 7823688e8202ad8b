// The compositor. A tap on a page changes one window, and a Shift-click only the read-out's
// few pixels, so only that rectangle is composed and handed on; and whatever else is open,
// only the windows that show in it are drawn: the walk down the stack stops at the first
// window that covers the rectangle, and skips any window hidden behind one drawn already.
#include "user/screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/display.h"
#include "user/paint.h"
#include "user/window.h"

namespace dovra::user {
namespace {

constexpr std::uint32_t kDesktop = engine::Pixel(0, 128, 128);
constexpr engine::Rect kWholeScreen{0, 0, display::kScreenWidth, display::kScreenHeight};

struct Compositor {
  engine::Surface screen{display::kScreenWidth, display::kScreenHeight, kDesktop};
  engine::Rect changed = kWholeScreen;  // screen pixels not yet composed as they are now
};

Compositor& C() {
  static Compositor compositor;
  return compositor;
}

bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

void Changed(const engine::Rect& r) {
  C().changed = engine::Union(C().changed, engine::Intersect(r, kWholeScreen));
}

// Copies the part of `from` (a window's surface with its top-left at x, y) inside `area`.
void Blit(engine::Surface& screen, const engine::Surface& from, int x, int y,
          const engine::Rect& area) {
  engine::Rect r = engine::Intersect({x, y, x + from.width, y + from.height}, area);
  for (int row = r.top; row < r.bottom; ++row) {
    std::memcpy(screen.row(row) + r.left, from.row(row - y) + (r.left - x),
                std::size_t(r.width()) * sizeof(std::uint32_t));
  }
}

// The windows that show in `area`, top of the stack first; `covered` when the last of them
// covers all of it, so no desktop shows.
std::vector<const Window*> WindowsShowing(const engine::Rect& area, bool* covered) {
  std::vector<const Window*> shown;
  *covered = false;
  const std::vector<HWND>& z = ZOrder();
  for (auto it = z.rbegin(); it != z.rend() && !*covered; ++it) {
    const Window* w = Find(*it);
    if (!w || !w->visible || !w->surface) continue;
    engine::Rect part = engine::Intersect(w->rect, area);
    if (part.empty()) continue;
    bool hidden = std::any_of(shown.begin(), shown.end(),
                              [&](const Window* above) { return Contains(above->rect, part); });
    if (hidden) continue;
    shown.push_back(w);
    *covered = Contains(w->rect, area);
  }
  return shown;
}

// Composes `area` into `screen`, or returns the one window's surface that already shows it.
const engine::Surface& ComposeArea(engine::Surface& screen, const engine::Rect& area) {
  bool covered;
  std::vector<const Window*> shown = WindowsShowing(area, &covered);
  if (covered && shown.size() == 1 && Contains(shown.front()->rect, kWholeScreen) &&
      shown.front()->rect.left == 0 && shown.front()->rect.top == 0)
    return *shown.front()->surface;
  if (!covered) engine::FillRect(screen, area, kDesktop);
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    Blit(screen, *(*it)->surface, (*it)->rect.left, (*it)->rect.top, area);
  return screen;
}

}  // namespace

void ScreenChanged() {
  Changed(kWholeScreen);
}

void WindowDrawn(HWND hwnd, const engine::Rect& inSurface) {
  const Window* top = TopLevelOf(Find(hwnd));
  if (!top || !top->visible) return;  // it is composed whole when it shows
  engine::Rect r = engine::Intersect(inSurface, {0, 0, top->rect.width(), top->rect.height()});
  Changed({r.left + top->rect.left, r.top + top->rect.top, r.right + top->rect.left,
           r.bottom + top->rect.top});
}

engine::Surface ComposeScreen() {
  PayOwedErases();
  engine::Surface screen(display::kScreenWidth, display::kScreenHeight, kDesktop);
  const engine::Surface& shown = ComposeArea(screen, screen.bounds());
  if (&shown != &screen) Blit(screen, shown, 0, 0, screen.bounds());
  return screen;
}

// The kept screen is brought up to date only where it is handed on; where a window's own
// surface was handed on instead, it is left stale, which no later call reads: each reads only
// the rectangle it composes.
engine::Rect ComposeChanges(const engine::Surface** screen) {
  PayOwedErases();
  engine::Rect changed = C().changed;
  C().changed = {};
  *screen = &C().screen;
  if (!changed.empty()) *screen = &ComposeArea(C().screen, changed);
  return changed;
}

void PresentIfChanged() {
  const engine::Surface* screen;
  engine::Rect changed = ComposeChanges(&screen);
  if (!changed.empty()) display::Present(*screen, changed);
}

}  // namespace dovra::user
