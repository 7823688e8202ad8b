// A page with a palette: libvips quantises (through libimagequant, as its PNG saver does) and
// the palette and indices are read back out of that PNG, so that no quantiser is written
// here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "decode.h"

namespace dovra::import {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  int bitCount = 8;                      // 1, 4 or 8
  std::vector<std::uint32_t> palette;    // 0x00RRGGBB, at most 2 to the bit count
  std::vector<std::uint8_t> indices;     // one a pixel, top row first
};

// The bits a pixel for a palette of `colours` (2, 16 or 256), or 0 for any other count.
int PaletteBits(int colours);

// Quantises `page` to at most `colours` colours; false with the reason in `error` when it
// can't (libvips built without a quantiser). libvips must have been started.
bool QuantisePage(const RgbPicture& page, int colours, IndexedPicture* out, std::string* error);

}  // namespace dovra::import
