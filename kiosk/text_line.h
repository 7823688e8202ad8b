// One line of text for the kiosk's own notices, at the screen's scale: the show's system font
// is a 16-pixel bitmap face for the 640 x 480 screen, and a notice on a large screen wants
// smooth letters many times that size.
#pragma once

#include <cstdint>
#include <string>

#include "engine/surface.h"

namespace dovra::kiosk {

// The text's width in pixels at `pixelSize` pixels to the em; 0 when the font cannot be read.
int TextLineWidth(const std::string& text, int pixelSize);

// The text in the kiosk's font (the show's font file: DejaVu Sans Bold), `pixelSize` pixels to
// the em, anti-aliased in `ink` on `paper`; as tall as the font's ascent and descent and as
// wide as TextLineWidth. Empty when the font cannot be read.
engine::Surface RenderTextLine(const std::string& text, int pixelSize, std::uint32_t ink,
                               std::uint32_t paper);

}  // namespace dovra::kiosk
