#include "engine/surface.h"

#include <algorithm>

namespace dovra::engine {

Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void FillRect(Surface& s, Rect r, std::uint32_t colour) {
  r = Intersect(r, s.bounds());
  if (r.empty()) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(s.row(y) + r.left, s.row(y) + r.right, colour);
}

} // namespace dovra::engine
