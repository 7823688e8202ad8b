// A block of 32-bit pixels that the drawing engine draws into: a window's surface or the
// screen. Pixels are 0x00RRGGBB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dovra::engine {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom are exclusive
  bool empty() const { return right <= left || bottom <= top; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

Rect Intersect(const Rect& a, const Rect& b);
// The smallest rectangle holding both; an empty one adds nothing.
Rect Union(const Rect& a, const Rect& b);

inline constexpr std::uint32_t Pixel(unsigned r, unsigned g, unsigned b) {
  return (r << 16) | (g << 8) | b;
}

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Surface() = default;
  Surface(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

  std::uint32_t* row(int y) { return pixels.data() + std::size_t(y) * width; }
  const std::uint32_t* row(int y) const { return pixels.data() + std::size_t(y) * width; }
  std::uint32_t at(int x, int y) const { return row(y)[x]; }
  Rect bounds() const { return {0, 0, width, height}; }
};

// Puts `colour` on `count` pixels from `first`, at the store width of the processor rather
// than of the compiler's baseline.
void FillPixels(std::uint32_t* first, std::size_t count, std::uint32_t colour);

// Fills r, clipped to the surface, with one colour.
void FillRect(Surface& s, Rect r, std::uint32_t colour);

}  // namespace dovra::engine
