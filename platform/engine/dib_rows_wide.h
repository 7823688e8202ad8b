// 4- and 8-bit palette rows 64 pixels at a time, on processors with AVX-512's byte permutes.
//
// Looking colours up pixel by pixel is bound by the processor's loads; these instructions look
// up 64 pixels' colours at once. Used only when the processor has them: the portable
// converters do the same work everywhere. Kept only where the benchmark shows the whole paint
// at least 1.5 times faster than with the portable converters (4 and 8 bits: 1.6 and 1.7);
// at 1 and 24 bits the gain was 1.4 and 1.1, and the portable converters do those alone.
#pragma once

#include <cstdint>

#include "engine/dib_colours.h"

namespace dovra::engine::dib {

// True when this processor can run the functions below.
bool HaveWideRows();

// Converts the whole blocks of 64 pixels among the first `count` of `src` (one byte a pixel)
// into `out` through the tables' channel planes, and returns how many pixels it converted.
std::int64_t ConvertPaletteBlocks(const std::uint8_t* src, std::int64_t count, std::uint32_t* out,
                                  const PixelTables& tables);

// The same for 4-bit pixels, two a byte with the high nibble first; `src` starts on a byte.
std::int64_t ConvertNibbleBlocks(const std::uint8_t* src, std::int64_t count, std::uint32_t* out,
                                 const PixelTables& tables);

}  // namespace dovra::engine::dib
