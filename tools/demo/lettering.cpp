/*
 * Sends body text to the engine's system font and draws headings through a FreeType face held in
 * one static object. LoadLettering has to succeed before headings are measured or drawn. Measuring
 * and drawing a heading share one walk over its bytes, so the measured width matches the drawn
 * text. Each step of that walk loads a glyph into the face's single slot, then reads the slot.
 */
#include "demo/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/font.h"

namespace demo {
namespace {

struct HeadingFont {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

HeadingFont& Font() {
  static HeadingFont font;
  return font;
}

// Loads the glyph for a Latin-1 byte at the heading's size, rendered for its look.
bool LoadGlyph(unsigned char byte, const Heading& look) {
  FT_Face face = Font().face;
  if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(look.pixels)) != 0) return false;
  // Latin-1 bytes equal the first 256 Unicode code points, so the byte serves directly as the
  // character code. An unmapped one gives index 0, the font's missing-glyph shape.
  const FT_UInt index = FT_Get_Char_Index(face, byte);
  const FT_Int32 flags =
      FT_LOAD_RENDER | (look.smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  return FT_Load_Glyph(face, index, flags) == 0;
}

int Kerning(unsigned char left, unsigned char right) {
  FT_Face face = Font().face;
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector delta{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                 FT_KERNING_DEFAULT, &delta);
  // FreeType counts in 1/64 pixel: -64 becomes -1.
  return int(delta.x >> 6);
}

// Coverage of the glyph's pixel (column, row), 0 to 1, whichever way it was rendered.
double Ink(const FT_Bitmap& bitmap, unsigned column, unsigned row) {
  const unsigned char* line = bitmap.buffer + long(row) * bitmap.pitch;
  // One bit per pixel, leftmost in the highest bit: column 10 is bit 5 of byte 1.
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (line[column >> 3] >> (7 - (column & 7))) & 1;
  return line[column] / 255.0;
}

// Draws the glyph loaded last, so it must run before the next LoadGlyph. bitmap_top counts upwards
// from the baseline while rows count downwards, hence the subtraction.
void DrawSlot(Surface& s, int penX, int baseline, Colour c) {
  const FT_GlyphSlot slot = Font().face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    for (unsigned column = 0; column < bitmap.width; ++column) {
      Blend(s, penX + slot->bitmap_left + int(column), baseline - slot->bitmap_top + int(row), c,
            Ink(bitmap, column, row));
    }
  }
}

// Walks the heading glyph by glyph, drawing each when `s` is given; returns the width.
int LayOut(Surface* s, int x, int baseline, const std::string& text, Colour c,
           const Heading& look) {
  int pen = x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Kerning depends on the face's current size, which LoadGlyph has already set for the previous
    // byte.
    if (i > 0) pen += Kerning(static_cast<unsigned char>(text[i - 1]), byte);
    if (!LoadGlyph(byte, look)) continue;
    if (s) DrawSlot(*s, pen, baseline, c);
    pen += int(Font().face->glyph->advance.x >> 6);
  }
  return pen - x;
}

}  // namespace

bool LoadLettering(std::string* error) {
  if (!dovra::engine::LoadSystemFont(error)) return false;
  HeadingFont& font = Font();
  if (font.face) return true;
  // Each step needs the one before it, and || stops at the first failure. LoadGlyph relies on the
  // Unicode charmap.
  if (FT_Init_FreeType(&font.library) != 0 ||
      FT_New_Face(font.library, DOVRA_FONT_FILE, 0, &font.face) != 0 ||
      FT_Select_Charmap(font.face, FT_ENCODING_UNICODE) != 0) {
    *error = "cannot open the heading font " DOVRA_FONT_FILE;
    return false;
  }
  return true;
}

int LineHeight() {
  return dovra::engine::SystemFontMetrics().height;
}

int TextWidth(const std::string& text) {
  return dovra::engine::TextWidth(text.data(), int(text.size()));
}

void Text(Surface& s, int x, int y, const std::string& text, Colour c) {
  dovra::engine::DrawText(s, s.bounds(), x, y, text.data(), int(text.size()), c, 0, false);
}

void TextCentred(Surface& s, int centreX, int y, const std::string& text, Colour c) {
  Text(s, centreX - TextWidth(text) / 2, y, text, c);
}

// `right` is exclusive: a 50-pixel text with right 386 covers columns 336 to 385.
void TextRight(Surface& s, int right, int y, const std::string& text, Colour c) {
  Text(s, right - TextWidth(text), y, text, c);
}

void TextOpaque(Surface& s, int x, int y, const std::string& text, Colour c, Colour background) {
  dovra::engine::DrawText(s, s.bounds(), x, y, text.data(), int(text.size()), c, background, true);
}

int HeadingWidth(const std::string& text, const Heading& look) {
  return LayOut(nullptr, 0, 0, text, 0, look);
}

void HeadingText(Surface& s, int x, int baseline, const std::string& text, Colour c,
                 const Heading& look) {
  LayOut(&s, x, baseline, text, c, look);
}

}  // namespace demo
