// Geometry of a SetDIBitsToDevice-style blit: source rectangle, orientation and clipping.
#include "engine/dib_place.h"

#include <algorithm>

namespace dovra::engine::dib {

Placement PlaceDib(const DibFormat& f, const DibBlit& b, const Rect& visible) {
  Placement p;
  // Columns: source rectangle, picture, then the visible surface columns.
  p.xOffset = std::int64_t(b.xDest) - b.xSrc;
  p.firstColumn = std::max<std::int64_t>({0, b.xSrc, visible.left - p.xOffset});
  p.endColumn =
      std::min<std::int64_t>({f.width, std::int64_t(b.xSrc) + b.width, visible.right - p.xOffset});
  // Rows: a bottom-up picture's source rectangle is counted from the bottom, and its top row
  // (ySrc + height - 1) lands on yDest; a top-down picture's row ySrc lands on yDest.
  std::int64_t firstVisible, endVisible;
  if (f.topDown) {
    p.yBase = std::int64_t(b.yDest) - b.ySrc;
    p.yStep = 1;
    firstVisible = visible.top - p.yBase;
    endVisible = visible.bottom - p.yBase;
  } else {
    p.yBase = std::int64_t(b.yDest) + b.ySrc + b.height - 1;
    p.yStep = -1;
    firstVisible = p.yBase - visible.bottom + 1;
    endVisible = p.yBase - visible.top + 1;
  }
  p.firstRow = std::max<std::int64_t>({0, b.ySrc, firstVisible});
  p.endRow = std::min<std::int64_t>({f.height, std::int64_t(b.ySrc) + b.height, endVisible});
  return p;
}

void KeepRows(std::int64_t first, std::int64_t count, Placement* p) {
  p->firstRow = std::max(p->firstRow, first);
  p->endRow = std::min(p->endRow, first + count);
}

}  // namespace dovra::engine::dib
