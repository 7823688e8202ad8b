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

// Makes ChooseRowConverter hand out the portable converters even where the processor has
// faster ones, so the benchmark and the tests can measure and check both; false goes back to
// the fastest the processor runs. The player never calls it.
void UsePortableRows(bool forced);

}  // namespace dovra::engine::dib
