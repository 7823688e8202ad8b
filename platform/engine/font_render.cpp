#include "engine/font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace dovra::engine {
namespace {

// The cell of the classic VGA system font: 16 pixels tall with the baseline 13 pixels down,
// the room above the capitals left for accents. DejaVu Sans Bold is wider for its size than
// that font, so it is rendered at 11 pixels to the em: there its letters average 7.8 pixels,
// which rounds to the 8 of the old font and keeps dialog units at 2 pixels each way.
constexpr int kPixelsPerEm = 11;
constexpr int kCellHeight = 16;
constexpr int kAscent = 13;

const char kPackage[] = "fonts-dejavu-core";

struct FreeTypeDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, FreeTypeDeleter>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FreeTypeDeleter>;

void SetError(std::string* error, const std::string& path, const char* problem) {
  if (error) {
    *error = "The system font \"" + path + "\" " + problem + "; install the Debian package " +
             kPackage + ".";
  }
}

// Opens the face at the size of the system font, with Unicode as its character map.
FacePtr OpenFace(FT_Library library, const std::string& path, std::string* error) {
  FT_Face raw = nullptr;
  FT_Error status = FT_New_Face(library, path.c_str(), 0, &raw);
  FacePtr face(raw);
  if (status == FT_Err_Cannot_Open_Resource) {
    SetError(error, path, "is missing or cannot be read");
    return nullptr;
  }
  if (status != 0 || !FT_IS_SCALABLE(face) ||
      FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0 ||
      FT_Set_Pixel_Sizes(face.get(), 0, kPixelsPerEm) != 0) {
    SetError(error, path, "is not a font that can be used");
    return nullptr;
  }
  return face;
}

// Copies the rendered monochrome bitmap into a cell that holds all of it: the pen moves right
// when the ink would start left of the cell, and the cell widens when the ink runs past the
// advance, so that no glyph draws into its neighbours. Rows outside the cell are dropped.
Glyph CellFromSlot(const FT_GlyphSlot slot) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const int shift = std::max(0, -slot->bitmap_left);
  Glyph glyph;
  glyph.left = slot->bitmap_left + shift;
  glyph.width = int(bitmap.width);
  glyph.advance = std::max(int(slot->advance.x >> 6) + shift, glyph.left + glyph.width);
  const int firstRow = std::max(0, slot->bitmap_top - kAscent);
  glyph.top = kAscent - slot->bitmap_top + firstRow;
  const int roomBelow = std::max(0, kCellHeight - glyph.top);
  glyph.rows = std::clamp(int(bitmap.rows) - firstRow, 0, roomBelow);
  glyph.ink.resize(std::size_t(glyph.width) * std::size_t(glyph.rows));
  for (int r = 0; r < glyph.rows; ++r) {
    const unsigned char* src = bitmap.buffer + std::size_t(r + firstRow) * unsigned(bitmap.pitch);
    for (int c = 0; c < glyph.width; ++c) {
      glyph.ink[std::size_t(r) * glyph.width + c] = (src[c >> 3] >> (7 - (c & 7))) & 1;
    }
  }
  return glyph;
}

// Renders one glyph by index; false when FreeType cannot give a monochrome bitmap of it.
bool RenderIndex(FT_Face face, FT_UInt index, Glyph* out) {
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const bool hasInk = bitmap.width > 0 && bitmap.rows > 0;
  if (hasInk && (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.pitch < 0)) return false;
  *out = CellFromSlot(face->glyph);
  return true;
}

// Bytes are Latin-1 characters. Control bytes and characters the font lacks draw as the
// font's missing-glyph box, the way an unknown character shows on a classic screen.
void RenderAllBytes(FT_Face face, RenderedFont* font) {
  Glyph missing;
  RenderIndex(face, 0, &missing);
  for (int byte = 0; byte < 256; ++byte) {
    Glyph& glyph = font->glyphs[byte];
    glyph = missing;
    if (byte < 32) continue;
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(byte));
    if (index != 0 && !RenderIndex(face, index, &glyph)) glyph = missing;
  }
}

// Dialog units rest on the average width of the letters, as the classic system did.
int AverageLetterWidth(const RenderedFont& font) {
  int sum = 0;
  for (int c = 0; c < 26; ++c) sum += font.glyphs['a' + c].advance + font.glyphs['A' + c].advance;
  return (sum + 26) / 52;
}

}  // namespace

std::unique_ptr<RenderedFont> RenderFont(const std::string& path, std::string* error) {
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) {
    SetError(error, path, "could not be opened: FreeType did not start");
    return nullptr;
  }
  LibraryPtr library(rawLibrary);
  FacePtr face = OpenFace(library.get(), path, error);
  if (!face) return nullptr;

  auto font = std::make_unique<RenderedFont>();
  RenderAllBytes(face.get(), font.get());
  font->metrics.height = kCellHeight;
  font->metrics.ascent = kAscent;
  font->metrics.avgCharWidth = AverageLetterWidth(*font);
  if (font->metrics.avgCharWidth <= 0) {
    SetError(error, path, "has no letters");
    return nullptr;
  }
  return font;
}

}  // namespace dovra::engine
