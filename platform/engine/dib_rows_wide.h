// 8-bit palette rows 64 pixels at a time and 24-bit rows 16 at a time, on processors with
// AVX-512's byte permutes.
//
// Converting pixel by pixel is bound by the processor's loads and stores; these permutes look
// up 64 pixels' channels, or spread 16 pixels' triples, in a few instructions: several times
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

// Converts the whole blocks of 16 pixels among the first `count` of `src` (three bytes a
// pixel: blue, green, red) into `out`, and returns how many pixels it converted.
std::int64_t ConvertTripleBlocks(const std::uint8_t* src, std::int64_t count, std::uint32_t* out);

}  // namespace dovra::engine::dib
