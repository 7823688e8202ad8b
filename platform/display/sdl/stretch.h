// Scaling the show's screen onto the window in software, a rectangle at a time. Every window
// pixel is worked out from its own centre in the window, whatever rectangle it is drawn in,
// so that a part drawn alone matches the same part of the whole: the kiosk redraws only what
// changed, with no seams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/sdl/show_area.h"
#include "engine/surface.h"

namespace dovra::display::sdl {

// Along one axis of the area, for each window pixel: the two show pixels it is made of and
// the second one's weight in 256ths.
struct Axis {
  std::vector<int> first, second;
  std::vector<std::uint16_t> weight;
};

// The axis of `areaSize` window pixels showing `showSize` show pixels with `filter`:
// - nearest: the show pixel under the window pixel's centre, alone;
// - linear: the window pixel's centre mapped into the show, between the two show pixels
//   whose centres are either side of it (the edge pixel alone beyond the outer centres);
// - sharp: linear from the show repeated `WholeScale` times.
Axis MakeAxis(int showSize, int areaSize, int wholeScale, Filter filter);

// The window pixels [*from, *to) of `axis` that are made from show pixels in [lo, hi).
void Reach(const Axis& axis, int lo, int hi, int* from, int* to);

// Copies `width` pixels from `from` to `to`, each or'ed with `opaque`.
void CopyOpaque(const std::uint32_t* from, std::size_t width, std::uint32_t opaque,
                std::uint32_t* to);

// Writes the window pixels [left, right) x [top, bottom) of the area (area coordinates) from
// `show`, into `out`, whose first row and column are the area's top-left pixel, `pitch`
// pixels apart; each pixel or'ed with `opaque` (the alpha a window's format may need).
void Stretch(const engine::Surface& show, const Axis& xs, const Axis& ys, const engine::Rect& part,
             std::uint32_t* out, int pitch, std::uint32_t opaque);

}  // namespace dovra::display::sdl
