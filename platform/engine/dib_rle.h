// Run-length encoded DIBs (BI_RLE8 and BI_RLE4), decoded straight onto the surface.
#pragma once

#include "engine/dib_colours.h"
#include "engine/dib_place.h"

namespace dovra::engine::dib {

// Decodes the whole picture from the start of `bits`, drawing only what `place` shows; with a
// `background`, every pixel of the placed rectangle that the runs leave alone gets it.
// Returns the number of surface rows that got pixels.
int DrawRle(Surface& dst, const Placement& place, const DibFormat& format,
            const PixelTables& tables, Span bits, const std::uint32_t* background = nullptr);

}  // namespace dovra::engine::dib
