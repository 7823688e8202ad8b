// Converting one visible segment of a stored DIB row into surface pixels.
#pragma once

#include <cstdint>

#include "engine/dib_colours.h"

namespace dovra::engine::dib {

// Converts `count` pixels of `row` starting at column `first` into `out`. One converter per
// pixel format, picked once per draw, so the loops inside carry no format decisions.
using RowConverter = void (*)(const std::uint8_t* row, std::int64_t first, std::int64_t count,
                              std::uint32_t* out, const PixelTables& tables);

RowConverter ChooseRowConverter(const DibFormat& format);

// Which converters ChooseRowConverter hands out, from the fastest this processor runs down to
// plain C++ alone, so that the benchmark and the tests can measure and check every path on a
// processor that has the faster ones. The player never changes it from kFastest.
enum class RowConverters {
  kFastest,   // AVX-512's byte permutes where the processor has them, else as kPortable
  kPortable,  // what every station processor runs: the byte shuffle of SSSE3 or NEON
  kScalar,    // plain C++, as on a processor without byte shuffles
};
void UseRowConverters(RowConverters converters);

}  // namespace dovra::engine::dib
