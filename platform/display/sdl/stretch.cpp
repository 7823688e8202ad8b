// The software scaler behind the SDL display's frame.
#include "display/sdl/stretch.h"

#include <algorithm>
#include <cstdint>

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
  // The two show rows blended for a window row, per channel in 256ths, for the show columns
  // this part reads.
  const int lo = xs.first[part.left], hi = xs.second[part.right - 1] + 1;
  std::vector<std::uint16_t> blend(std::size_t(hi - lo) * 3);
  for (int y = part.top; y < part.bottom; ++y) {
    const std::uint32_t* a = show.row(ys.first[y]);
    const std::uint32_t* b = show.row(ys.second[y]);
    const std::uint32_t wb = ys.weight[y], wa = 256 - wb;
    for (int x = lo; x < hi; ++x) {
      std::uint16_t* c = &blend[std::size_t(x - lo) * 3];
      c[0] = std::uint16_t(Channel(a[x], 16) * wa + Channel(b[x], 16) * wb);
      c[1] = std::uint16_t(Channel(a[x], 8) * wa + Channel(b[x], 8) * wb);
      c[2] = std::uint16_t(Channel(a[x], 0) * wa + Channel(b[x], 0) * wb);
    }
    std::uint32_t* row = out + std::size_t(y) * pitch;
    for (int x = part.left; x < part.right; ++x) {
      const std::uint16_t* p = &blend[std::size_t(xs.first[x] - lo) * 3];
      const std::uint16_t* q = &blend[std::size_t(xs.second[x] - lo) * 3];
      const std::uint32_t wq = xs.weight[x], wp = 256 - wq;
      const std::uint32_t r = (p[0] * wp + q[0] * wq + 32768) >> 16;
      const std::uint32_t g = (p[1] * wp + q[1] * wq + 32768) >> 16;
      const std::uint32_t bl = (p[2] * wp + q[2] * wq + 32768) >> 16;
      row[x] = opaque | (r << 16) | (g << 8) | bl;
    }
  }
}

}  // namespace dovra::display::sdl
