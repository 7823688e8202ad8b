// Lookup tables that turn a DIB's pixel values into surface pixels, built once per draw.
#pragma once

#include <array>
#include <cstdint>

#include "engine/dib_format.h"

namespace dovra::engine::dib {

// One colour channel of a 16- or 32-bit pixel: ((pixel & mask) >> shift) indexes `widened`,
// which holds the channel's 8-bit value already in its place in 0x00RRGGBB.
struct MaskChannel {
  std::uint32_t mask = 0;
  unsigned shift = 0;
  std::array<std::uint32_t, 256> widened{};
};

struct PixelTables {
  // Palette pixels for every possible index; indices past the colour table are black.
  std::array<std::uint32_t, 256> palette{};
  MaskChannel channels[3];  // red, green, blue
};

// Fills the palette for 1, 4 and 8 bits, the mask channels for 16 and 32.
void BuildPixelTables(const DibFormat& format, PixelTables* tables);

// True when 32-bit pixels already are 0x00RRGGBB below their top byte.
bool IsPlainXrgb(const DibFormat& format);

// An n-bit channel value widened to 8 bits by repeating its bits, so that full scale stays full
// scale (0x1F -> 0xFF), never a bare shift.
unsigned WidenChannel(unsigned value, unsigned bits);

} // namespace dovra::engine::dib
