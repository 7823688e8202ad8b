// Where a DIB's pixels land on the surface, and which of them can be seen there.
#pragma once

#include <cstdint>

#include "engine/dib_format.h"

namespace dovra::engine::dib {

// The visible part of the picture in stored coordinates: columns [firstColumn, endColumn) and
// rows [firstRow, endRow), rows numbered in storage order (from the bottom for bottom-up
// pictures, from the top for top-down ones). Stored (column, row) lands on the surface at
// (column + xOffset, yBase + yStep * row).
struct Placement {
  std::int64_t firstColumn = 0, endColumn = 0;
  std::int64_t firstRow = 0, endRow = 0;
  std::int64_t xOffset = 0;
  std::int64_t yBase = 0;
  int yStep = 1;

  bool empty() const { return endColumn <= firstColumn || endRow <= firstRow; }
  int SurfaceY(std::int64_t row) const { return int(yBase + yStep * row); }
  int SurfaceX(std::int64_t column) const { return int(column + xOffset); }
};

// Clips the blit's source rectangle to the picture and to `visible` (the clip already cut to
// the surface). The scan range and the data's length are left to the caller.
Placement PlaceDib(const DibFormat& format, const DibBlit& blit, const Rect& visible);

// Narrows the rows to those in [first, first + count).
void KeepRows(std::int64_t first, std::int64_t count, Placement* place);

}  // namespace dovra::engine::dib
