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

}  // namespace dovra::engine::dib
