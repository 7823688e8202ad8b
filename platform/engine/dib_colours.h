// Lookup tables that turn a DIB's pixel values into surface pixels, built once per draw.
#pragma once

#include <array>
#include <cstdint>

#include "engine/dib_format.h"

namespace dovra::engine::dib {

// Neighbouring surface pixels, stored together by the row converters.
struct PixelPair {
  std::uint32_t pixel[2];
};
struct PixelQuad {
  std::uint32_t pixel[4];
};

struct PixelTables {
  // Palette pixels for every possible index; indices past the colour table are black.
  std::array<std::uint32_t, 256> palette{};
  // The palette a source byte at a time, so that rows are written in wide stores rather than
  // pixel by pixel: the four pixels of each nibble at 1 bit, the two of each byte at 4 bits.
  std::array<PixelQuad, 16> nibbleQuads{};
  std::array<PixelPair, 256> bytePairs{};
  // At 4 and 8 bits, the palette's blue, green and red bytes, each channel a table of its own.
  std::array<std::uint8_t, 256> channelPlanes[3]{};
  // For 16- and 32-bit pixels with masks: the surface pixel is the OR of byteColours[i] at
  // the pixel's byte i. Extracting a channel and widening it are both made of ANDs, shifts
  // and ORs, which distribute over the pixel's bytes, so this is exact for any masks.
  std::array<std::uint32_t, 256> byteColours[4]{};
};

// Fills the palette for 1, 4 and 8 bits (and the quads or pairs for 1 and 4), the byte tables
// for 16 and 32.
void BuildPixelTables(const DibFormat& format, PixelTables* tables);

// True when 32-bit pixels already are 0x00RRGGBB below their top byte.
bool IsPlainXrgb(const DibFormat& format);

// An n-bit channel value widened to 8 bits by repeating its bits, so that full scale stays full
// scale (0x1F -> 0xFF), never a bare shift.
unsigned WidenChannel(unsigned value, unsigned bits);

}  // namespace dovra::engine::dib
