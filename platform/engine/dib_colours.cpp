// The palette and the bit-field masks of a DIB turned into lookup tables.
#include "engine/dib_colours.h"

#include <bit>

namespace dovra::engine::dib {
namespace {

void BuildPalette(const DibFormat& f, std::array<std::uint32_t, 256>* palette) {
  palette->fill(0);
  const std::uint8_t* entry = f.colours;
  for (unsigned i = 0; i < f.colourCount; ++i, entry += f.colourBytes)
    (*palette)[i] = Pixel(entry[2], entry[1], entry[0]);
}

void BuildPaletteGroups(const DibFormat& f, PixelTables* t) {
  const std::array<std::uint32_t, 256>& pal = t->palette;
  if (f.bitCount == 1) {
    for (unsigned n = 0; n < 16; ++n)
      t->nibbleQuads[n] = {{pal[n >> 3], pal[(n >> 2) & 1], pal[(n >> 1) & 1], pal[n & 1]}};
  } else if (f.bitCount == 4) {
    for (unsigned b = 0; b < 256; ++b) t->bytePairs[b] = {{pal[b >> 4], pal[b & 0x0F]}};
  }
  if (f.bitCount == 4 || f.bitCount == 8) {
    for (unsigned i = 0; i < 256; ++i) {
      for (unsigned c = 0; c < 3; ++c) t->channelPlanes[c][i] = std::uint8_t(pal[i] >> (8 * c));
    }
  }
}

// One colour channel: ((pixel & mask) >> shift) is at most 8 bits wide, `bits` of them.
// Masks wider than 8 bits keep their top 8; a zero mask reads as 0 for every pixel.
struct Channel {
  std::uint32_t mask = 0;
  unsigned shift = 0;
  unsigned bits = 0;
  unsigned place = 0;  // 16 for red, 8 for green, 0 for blue

  Channel(std::uint32_t m, unsigned p) : mask(m), place(p) {
    if (mask == 0) return;
    unsigned low = std::countr_zero(mask);
    unsigned top = 31 - std::countl_zero(mask);
    bits = top - low + 1;
    shift = bits > 8 ? top - 7 : low;
    if (bits > 8) bits = 8;
  }
  std::uint32_t Colour(std::uint32_t pixel) const {
    return WidenChannel((pixel & mask) >> shift, bits) << place;
  }
};

void BuildByteColours(const DibFormat& f, PixelTables* t) {
  const Channel channels[3] = {{f.masks[0], 16}, {f.masks[1], 8}, {f.masks[2], 0}};
  for (unsigned byte = 0; byte < f.bitCount / 8; ++byte) {
    for (std::uint32_t v = 0; v < 256; ++v) {
      std::uint32_t pixel = v << (8 * byte);
      t->byteColours[byte][v] =
          channels[0].Colour(pixel) | channels[1].Colour(pixel) | channels[2].Colour(pixel);
    }
  }
}

}  // namespace

unsigned WidenChannel(unsigned value, unsigned bits) {
  if (bits == 0) return 0;
  unsigned out = 0;
  for (int at = 8 - int(bits); at > -int(bits); at -= int(bits))
    out |= at >= 0 ? value << at : value >> -at;
  return out & 0xFF;
}

bool IsPlainXrgb(const DibFormat& f) {
  return f.bitCount == 32 && f.masks[0] == 0xFF0000 && f.masks[1] == 0xFF00 && f.masks[2] == 0xFF;
}

void BuildPixelTables(const DibFormat& f, PixelTables* t) {
  if (f.bitCount <= 8) {
    BuildPalette(f, &t->palette);
    BuildPaletteGroups(f, t);
  } else if (f.bitCount == 16 || (f.bitCount == 32 && !IsPlainXrgb(f))) {
    BuildByteColours(f, t);
  }
}

}  // namespace dovra::engine::dib
