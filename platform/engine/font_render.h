// Turning a font file into the glyph cells of the system font: every byte rendered once, in
// monochrome, so that drawing text only copies bits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"

namespace dovra::engine {

// One character's cell: `advance` pixels wide and the font's height tall. The ink lies wholly
// inside the cell, at (left, top), `width` x `rows` pixels, one byte a pixel (1 = ink).
struct Glyph {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> ink;
};

struct RenderedFont {
  FontMetrics metrics;
  std::array<Glyph, 256> glyphs;  // indexed by the byte of text (Latin-1)
};

// Renders every byte of the font at `path`; null with a one-line message in `error` on failure.
std::unique_ptr<RenderedFont> RenderFont(const std::string& path, std::string* error);

}  // namespace dovra::engine
