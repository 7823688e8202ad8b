#include "engine/surface.h"

#include <algorithm>
#include <cwchar>

namespace dovra::engine {

Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The C library's wide fill is a 32-bit fill with the widest stores the processor has; a
// plain loop gets the compiler's baseline 16-byte ones at best, and 4-byte ones without
// -O3, at over twice the time for a screen.
void FillPixels(std::uint32_t* first, std::size_t count, std::uint32_t colour) {
  if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
    std::wmemset(reinterpret_cast<wchar_t*>(first), wchar_t(colour), count);
  } else {
    std::fill(first, first + count, colour);
  }
}

void FillRect(Surface& s, Rect r, std::uint32_t colour) {
  r = Intersect(r, s.bounds());
  if (r.empty()) return;
  // Whole rows lie end to end: one fill for all of them (a window's erase).
  if (r.width() == s.width) {
    FillPixels(s.row(r.top), std::size_t(r.width()) * r.height(), colour);
    return;
  }
  for (int y = r.top; y < r.bottom; ++y)
    FillPixels(s.row(y) + r.left, std::size_t(r.width()), colour);
}

}  // namespace dovra::engine
