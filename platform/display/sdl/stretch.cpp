// The software scaler behind the SDL display's frame.
#include "display/sdl/stretch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dovra::display::sdl {
namespace {

// Linear: the centre of window pixel `at` lies at ((2 at + 1) size - area) / (2 area) in a
// row of `size` pixels; the weight is rounded to the nearest 256th, so that with both axes
// the result is within one level of the exact value.
void AddLinear(Axis* axis, std::int64_t at, int size, int area, int whole) {
  const std::int64_t numerator = (2 * at + 1) * size - area, denominator = 2 * std::int64_t(area);
  int first = 0, weight = 0;
  if (numerator > 0) {
    first = int(numerator / denominator);
    weight = int(((numerator % denominator) * 256 + denominator / 2) / denominator);
    if (weight == 256) ++first, weight = 0;
  }
  if (first >= size - 1) first = size - 1, weight = 0;
  const int second = std::min(first + 1, size - 1);
  axis->first.push_back(first / whole);
  axis->second.push_back(second / whole);
  // Two stage pixels of one show pixel blend to that pixel: no weight to carry.
  axis->weight.push_back(std::uint16_t(first / whole == second / whole ? 0 : weight));
}

inline std::uint32_t Channel(std::uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFF;
}

// One show row scaled across the part, each channel in 256ths of a level, so that the rows'
// blend rounds once, at the end.
struct ScaledRow {
  int row = -1;
  std::vector<std::uint16_t> levels;  // red, green, blue for each window pixel
};

void ScaleRow(const engine::Surface& show, const Axis& xs, int left, int row, ScaledRow* out) {
  out->row = row;
  const std::uint32_t* from = show.row(row);
  std::uint16_t* to = out->levels.data();
  const int width = int(out->levels.size() / 3);
  for (int i = 0; i < width; ++i) {
    const std::uint32_t p = from[xs.first[left + i]], q = from[xs.second[left + i]];
    const std::uint32_t wq = xs.weight[left + i], wp = 256 - wq;
    to[3 * i] = std::uint16_t(Channel(p, 16) * wp + Channel(q, 16) * wq);
    to[3 * i + 1] = std::uint16_t(Channel(p, 8) * wp + Channel(q, 8) * wq);
    to[3 * i + 2] = std::uint16_t(Channel(p, 0) * wp + Channel(q, 0) * wq);
  }
}

// A window row from two scaled show rows, `weight` 256ths of the way from `a` to `b`.
void BlendRows(const ScaledRow& a, const ScaledRow& b, std::uint32_t weight, std::uint32_t* out,
               std::uint32_t opaque) {
  const std::uint16_t* p = a.levels.data();
  const std::uint16_t* q = b.levels.data();
  const std::uint32_t wq = weight, wp = 256 - weight;
  const int width = int(a.levels.size() / 3);
  for (int i = 0; i < width; ++i) {
    const std::uint32_t r = (p[3 * i] * wp + q[3 * i] * wq + 32768) >> 16;
    const std::uint32_t g = (p[3 * i + 1] * wp + q[3 * i + 1] * wq + 32768) >> 16;
    const std::uint32_t bl = (p[3 * i + 2] * wp + q[3 * i + 2] * wq + 32768) >> 16;
    out[i] = opaque | (r << 16) | (g << 8) | bl;
  }
}

}  // namespace

Axis MakeAxis(int showSize, int areaSize, int wholeScale, Filter filter) {
  Axis axis;
  const int area = std::max(areaSize, 1);
  axis.first.reserve(area);
  axis.second.reserve(area);
  axis.weight.reserve(area);
  for (int at = 0; at < area; ++at) {
    if (filter == Filter::kNearest) {
      const int pixel = int(
          std::min<std::int64_t>((2 * std::int64_t(at) + 1) * showSize / (2 * area), showSize - 1));
      axis.first.push_back(pixel);
      axis.second.push_back(pixel);
      axis.weight.push_back(0);
      continue;
    }
    const int whole = filter == Filter::kSharp ? std::max(wholeScale, 1) : 1;
    AddLinear(&axis, at, showSize * whole, area, whole);
  }
  return axis;
}

// Four pixels a step, written out in groups because -O2, which ships, vectorises no loop
// whose length it doesn't know: pixel by pixel, the player's whole-window frame took five
// times as long.
void CopyOpaque(const std::uint32_t* from, std::size_t width, std::uint32_t opaque,
                std::uint32_t* to) {
  std::size_t i = 0;
  for (; i + 4 <= width; i += 4) {
    std::uint32_t four[4];
    std::memcpy(four, from + i, sizeof four);
    for (std::uint32_t& pixel : four) pixel |= opaque;
    std::memcpy(to + i, four, sizeof four);
  }
  for (; i < width; ++i) to[i] = opaque | from[i];
}

void Reach(const Axis& axis, int lo, int hi, int* from, int* to) {
  const int n = int(axis.first.size());
  int a = 0;
  // Both columns grow with the window pixel, so the reach is one run.
  while (a < n && axis.second[a] < lo) ++a;
  int b = a;
  while (b < n && axis.first[b] < hi) ++b;
  *from = a;
  *to = std::max(a, b);
}

void Stretch(const engine::Surface& show, const Axis& xs, const Axis& ys, const engine::Rect& part,
             std::uint32_t* out, int pitch, std::uint32_t opaque) {
  if (part.empty()) return;
  const std::size_t width = std::size_t(part.width());
  // At the show's own size every filter is the show itself: the player's window.
  if (xs.first.size() == std::size_t(show.width) && ys.first.size() == std::size_t(show.height)) {
    for (int y = part.top; y < part.bottom; ++y)
      CopyOpaque(show.row(y) + part.left, width, opaque, out + std::size_t(y) * pitch + part.left);
    return;
  }
  // The two show rows in use: window rows go down the show, so each is scaled once.
  ScaledRow rows[2];
  for (ScaledRow& r : rows) r.levels.resize(width * 3);
  // The show row `row` scaled, made in the slot that doesn't hold `keep`.
  auto scaled = [&](int row, int keep) -> const ScaledRow& {
    for (const ScaledRow& r : rows) {
      if (r.row == row) return r;
    }
    ScaledRow& r = rows[0].row == keep ? rows[1] : rows[0];
    ScaleRow(show, xs, part.left, row, &r);
    return r;
  };
  const std::uint32_t* previous = nullptr;
  for (int y = part.top; y < part.bottom; ++y) {
    std::uint32_t* row = out + std::size_t(y) * pitch + part.left;
    const bool same = y > part.top && ys.first[y] == ys.first[y - 1] &&
                      ys.second[y] == ys.second[y - 1] && ys.weight[y] == ys.weight[y - 1];
    if (same) {
      std::copy_n(previous, width, row);  // rows made of the same show rows alike
    } else {
      const ScaledRow& a = scaled(ys.first[y], ys.second[y]);
      const ScaledRow& b = ys.weight[y] ? scaled(ys.second[y], ys.first[y]) : a;
      BlendRows(a, b, ys.weight[y], row, opaque);
    }
    previous = row;
  }
}

}  // namespace dovra::display::sdl
