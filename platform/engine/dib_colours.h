// Lookup tables that turn a DIB's pixel values into surface pixels, built once per draw.
#pragma once

#include <array>
#include <cstdint>

#include "engine/dib_format.h"

namespace dovra::engine::dib {

struct PixelTables {
  // Palette pixels for every possible index; indices past the colour table are black.
  std::array<std::uint32_t, 256> palette{};
  // For 16- and 32-bit pixels with masks: the surface pixel is the OR of byteColours[i] at
  // the pixel's byte i. Extracting a channel and widening it are both made of ANDs, shifts
  // and ORs, which distribute over the pixel's bytes, so this is exact for any masks.
  std::array<std::uint32_t, 256> byteColours[4]{};
};

// Fills the palette for 1, 4 and 8 bits, the byte tables for 16 and 32.
void BuildPixelTables(const DibFormat& format, PixelTables* tables);

// True when 32-bit pixels already are 0x00RRGGBB below their top byte.
bool IsPlainXrgb(const DibFormat& format);

// An n-bit channel value widened to 8 bits by repeating its bits, so that full scale stays full
// scale (0x1F -> 0xFF), never a bare shift.
unsigned WidenChannel(unsigned value, unsigned bits);

}  // namespace dovra::engine::dib
