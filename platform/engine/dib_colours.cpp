// The palette and the bit-field masks of a DIB turned into lookup tables.
#include <bit>

#include "engine/dib_colours.h"

namespace dovra::engine::dib {
namespace {

void BuildPalette(const DibFormat& f, std::array<std::uint32_t, 256>* palette) {
  palette->fill(0);
  const std::uint8_t* entry = f.colours;
  for (unsigned i = 0; i < f.colourCount; ++i, entry += f.colourBytes)
    (*palette)[i] = Pixel(entry[2], entry[1], entry[0]);
}

// Masks wider than 8 bits keep their top 8; a zero mask reads as 0 for every pixel.
void BuildChannel(std::uint32_t mask, unsigned place, MaskChannel* c) {
  c->mask = mask;
  c->shift = 0;
  c->widened.fill(0);
  if (mask == 0) return;
  unsigned low = std::countr_zero(mask);
  unsigned top = 31 - std::countl_zero(mask);
  unsigned bits = top - low + 1;
  if (bits > 8) {
    c->shift = top - 7;
    bits = 8;
  } else {
    c->shift = low;
  }
  for (unsigned v = 0; v < (1u << bits); ++v) c->widened[v] = WidenChannel(v, bits) << place;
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
  return f.bitCount == 32 && f.masks[0] == 0xFF0000 && f.masks[1] == 0xFF00 &&
         f.masks[2] == 0xFF;
}

void BuildPixelTables(const DibFormat& f, PixelTables* t) {
  if (f.bitCount <= 8) {
    BuildPalette(f, &t->palette);
  } else if (f.bitCount == 16 || (f.bitCount == 32 && !IsPlainXrgb(f))) {
    static constexpr unsigned kPlace[3] = {16, 8, 0};
    for (int i = 0; i < 3; ++i) BuildChannel(f.masks[i], kPlace[i], &t->channels[i]);
  }
}

} // namespace dovra::engine::dib
