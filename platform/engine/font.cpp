#include "engine/font.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "engine/font_file.h"
#include "engine/font_render.h"

namespace dovra::engine {
namespace {

std::unique_ptr<RenderedFont>& LoadedFont() {
  static std::unique_ptr<RenderedFont> font;
  return font;
}

int ClampToInt(std::int64_t value) {
  return int(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

std::int64_t WidthOf(const RenderedFont& font, const char* text, int length) {
  std::int64_t width = 0;
  for (int i = 0; i < length; ++i)
    width += font.glyphs[static_cast<unsigned char>(text[i])].advance;
  return width;
}

// Paints the ink of the glyph whose cell starts at (cellX, cellY) in `colour`, only inside
// `area`, which lies within the surface. Positions are 64-bit so that text far off the surface
// cannot wrap around.
void DrawGlyph(Surface& dst, const Rect& area, std::int64_t cellX, std::int64_t cellY,
               const Glyph& glyph, std::uint32_t colour) {
  const std::int64_t inkX = cellX + glyph.left, inkY = cellY + glyph.top;
  const int c0 = int(std::max<std::int64_t>(0, area.left - inkX));
  const int c1 = int(std::min<std::int64_t>(glyph.width, area.right - inkX));
  const int r0 = int(std::max<std::int64_t>(0, area.top - inkY));
  const int r1 = int(std::min<std::int64_t>(glyph.rows, area.bottom - inkY));
  for (int r = r0; r < r1; ++r) {
    const std::uint8_t* ink = glyph.ink.data() + std::size_t(r) * glyph.width;
    std::uint32_t* out = dst.row(int(inkY + r));
    for (int c = c0; c < c1; ++c) {
      if (ink[c]) out[inkX + c] = colour;
    }
  }
}

}  // namespace

bool LoadFontFile(const std::string& path, std::string* error) {
  std::unique_ptr<RenderedFont> font = RenderFont(path, error);
  if (!font) return false;
  LoadedFont() = std::move(font);
  if (error) error->clear();
  return true;
}

bool LoadSystemFont(std::string* error) {
  if (LoadedFont()) return true;
  return LoadFontFile(DOVRA_FONT_FILE, error);
}

const FontMetrics& SystemFontMetrics() {
  static const FontMetrics none;
  return LoadedFont() ? LoadedFont()->metrics : none;
}

int TextWidth(const char* text, int length) {
  const RenderedFont* font = LoadedFont().get();
  if (!font || !text || length <= 0) return 0;
  return ClampToInt(WidthOf(*font, text, length));
}

void DrawText(Surface& dst, const Rect& clip, int x, int y, const char* text, int length,
              std::uint32_t foreground, std::uint32_t background, bool opaque) {
  const RenderedFont* font = LoadedFont().get();
  if (!font || !text || length <= 0) return;
  const std::int64_t right = std::int64_t(x) + WidthOf(*font, text, length);
  const std::int64_t bottom = std::int64_t(y) + font->metrics.height;
  const Rect cell{x, y, ClampToInt(right), ClampToInt(bottom)};
  const Rect area = Intersect(Intersect(clip, dst.bounds()), cell);
  if (area.empty()) return;

  if (opaque) FillRect(dst, area, background);
  std::int64_t penX = x;
  for (int i = 0; i < length && penX < area.right; ++i) {
    const Glyph& glyph = font->glyphs[static_cast<unsigned char>(text[i])];
    if (penX + glyph.advance > area.left) DrawGlyph(dst, area, penX, y, glyph, foreground);
    penX += glyph.advance;
  }
}

}  // namespace dovra::engine
