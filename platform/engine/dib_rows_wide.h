// 1-, 4- and 8-bit palette rows 64 pixels at a time and 24-bit rows 16 at a time, on
// processors with AVX-512's byte permutes.
//
// Converting pixel by pixel is bound by the processor's loads and stores; these instructions
// look up or pick 64 pixels' colours, or spread 16 pixels' triples, at once: several times
// faster for a screenful. Used only when the processor has them: the portable converters do
// the same work everywhere.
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

// The same for 1-bit pixels, eight a byte with the high bit first; `src` starts on a byte.
std::int64_t ConvertBitBlocks(const std::uint8_t* src, std::int64_t count, std::uint32_t* out,
                              const PixelTables& tables);

// The same for 4-bit pixels, two a byte with the high nibble first; `src` starts on a byte.
std::int64_t ConvertNibbleBlocks(const std::uint8_t* src, std::int64_t count, std::uint32_t* out,
                                 const PixelTables& tables);

// Converts the whole blocks of 16 pixels among the first `count` of `src` (three bytes a
// pixel: blue, green, red) into `out`, and returns how many pixels it converted.
std::int64_t ConvertTripleBlocks(const std::uint8_t* src, std::int64_t count, std::uint32_t* out);

}  // namespace dovra::engine::dib
