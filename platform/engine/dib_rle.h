// Run-length encoded DIBs (BI_RLE8 and BI_RLE4), decoded straight onto the surface.
#pragma once

#include "engine/dib_colours.h"
#include "engine/dib_place.h"

namespace dovra::engine::dib {

// Decodes the whole picture from the start of `bits`, drawing only what `place` shows.
// Returns the number of surface rows that got pixels.
int DrawRle(Surface& dst, const Placement& place, const DibFormat& format,
            const PixelTables& tables, Span bits);

}  // namespace dovra::engine::dib
