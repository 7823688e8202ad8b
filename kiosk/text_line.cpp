// Text through FreeType, grey-scale rendered and blended onto a solid colour. The face is
// opened once and kept for the life of the program, like the show's own font.
#include "text_line.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace dovra::kiosk {
namespace {

// Null when the font file cannot be read: the notice then goes without its words.
FT_Face Face() {
  static FT_Face face = [] {
    FT_Library library = nullptr;
    FT_Face opened = nullptr;
    if (FT_Init_FreeType(&library) != 0) return opened;
    if (FT_New_Face(library, DOVRA_FONT_FILE, 0, &opened) != 0) opened = nullptr;
    return opened;
  }();
  return face;
}

bool SetSize(FT_Face face, int pixelSize) {
  return face && FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(pixelSize, 1))) == 0;
}

// Each channel of `paper` moved towards `ink` by coverage / 255.
std::uint32_t Blend(std::uint32_t paper, std::uint32_t ink, unsigned coverage) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned p = (paper >> shift) & 0xFF, i = (ink >> shift) & 0xFF;
    out |= ((p * (255 - coverage) + i * coverage + 127) / 255) << shift;
  }
  return out;
}

void DrawGlyph(engine::Surface& line, const FT_GlyphSlot glyph, int penX, int baseline,
               std::uint32_t ink) {
  const FT_Bitmap& bitmap = glyph->bitmap;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = baseline - glyph->bitmap_top + int(row);
    if (y < 0 || y >= line.height) continue;
    const unsigned char* coverage = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = penX + glyph->bitmap_left + int(col);
      if (x < 0 || x >= line.width || coverage[col] == 0) continue;
      // Where neighbouring glyphs overlap a little, the second is laid over the first.
      std::uint32_t& pixel = line.row(y)[x];
      pixel = Blend(pixel, ink, coverage[col]);
    }
  }
}

}  // namespace

int TextLineWidth(const std::string& text, int pixelSize) {
  FT_Face face = Face();
  if (!SetSize(face, pixelSize)) return 0;
  long width = 0;
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x;
  }
  return int((width + 63) >> 6);
}

engine::Surface RenderTextLine(const std::string& text, int pixelSize, std::uint32_t ink,
                               std::uint32_t paper) {
  const int width = TextLineWidth(text, pixelSize);
  FT_Face face = Face();
  if (width <= 0 || !SetSize(face, pixelSize)) return {};
  const int ascent = int((face->size->metrics.ascender + 63) >> 6);
  const int descent = int((-face->size->metrics.descender + 63) >> 6);
  engine::Surface line(width, ascent + descent, paper);
  long pen = 0;  // in 1/64 pixel
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    if (face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      DrawGlyph(line, face->glyph, int(pen >> 6), ascent, ink);
    }
    pen += face->glyph->advance.x;
  }
  return line;
}

}  // namespace dovra::kiosk
