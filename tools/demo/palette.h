// Colour tables for the pictures that have one: an exact table for pictures drawn with a
// few chosen colours, and a table chosen from the picture (median cut) for 8-bit pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo/canvas.h"

namespace demo {

// Every pixel as its index in `palette`; false, naming the first pixel whose colour is not
// in the table, when the picture uses a colour it shouldn't.
bool IndexExactly(const Surface& s, const std::vector<Colour>& palette,
                  std::vector<std::uint8_t>* indices, std::string* error);

// A table of at most `size` colours for the picture: the `keep` colours exactly, then the
// picture's other colours, all of them if they fit, else boxes of them split at the median.
std::vector<Colour> ChoosePalette(const Surface& s, const std::vector<Colour>& keep, int size);

// Every pixel as the index of the nearest colour of `palette`.
std::vector<std::uint8_t> IndexNearest(const Surface& s, const std::vector<Colour>& palette);

}  // namespace demo
