// Run-length encoding of 8-bit pictures (BI_RLE8), as the bitmap file stores it.
#pragma once

#include <cstdint>
#include <vector>

namespace demo {

// Encodes `indices` (width x height, top row first) bottom row first: runs of three or more
// equal pixels as encoded runs, everything between them as absolute runs (padded to a word),
// each row closed by an end-of-line code and the picture by an end-of-bitmap code.
std::vector<std::uint8_t> EncodeRle8(const std::vector<std::uint8_t>& indices, int width,
                                     int height);

}  // namespace demo
