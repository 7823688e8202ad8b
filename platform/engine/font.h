// The system font: a real font file rendered through FreeType without anti-aliasing, with
// the proportional, bold look of a classic system font.
#pragma once

#include <cstdint>
#include <string>

#include "engine/surface.h"

namespace dovra::engine {

struct FontMetrics {
  int height = 0;        // cell height in pixels: ascent + descent
  int ascent = 0;        // baseline offset from the top of the cell
  int avgCharWidth = 0;  // average character width, for dialog units
};

// Loads the system font once. Returns false and fills `error` with a one-line message when the
// font file cannot be found or read. Safe to call again after success.
bool LoadSystemFont(std::string* error);
const FontMetrics& SystemFontMetrics();

// Width in pixels of `text[0..length)` in the system font.
int TextWidth(const char* text, int length);

// Draws text with the top-left of its cell at (x, y). With `opaque`, the cell behind the text
// (its advance width, the font's height) is filled with `background` first. Clipped to `clip`.
void DrawText(Surface& dst, const Rect& clip, int x, int y, const char* text, int length,
              std::uint32_t foreground, std::uint32_t background, bool opaque);

}  // namespace dovra::engine
