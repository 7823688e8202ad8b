// Text on the demo's pictures: body text in the player's own system font, and headings in
// the same typeface rendered larger through FreeType. Strings are Latin-1, as the system
// font reads them ("\xB0" is the degree sign).
#pragma once

#include <string>

#include "demo/canvas.h"

namespace demo {

// Loads both fonts; false with a one-line message when either can't be used.
bool LoadLettering(std::string* error);

// ---- System font ----
int LineHeight();
int TextWidth(const std::string& text);
// Draws text with the top-left of its cell at (x, y); the cell's background is left alone.
void Text(Surface& s, int x, int y, const std::string& text, Colour c);
void TextCentred(Surface& s, int centreX, int y, const std::string& text, Colour c);
void TextRight(Surface& s, int right, int y, const std::string& text, Colour c);
// Draws text on its own cell filled with `background`, to stand clear of lines behind it.
void TextOpaque(Surface& s, int x, int y, const std::string& text, Colour c, Colour background);

// ---- Headings ----
struct Heading {
  int pixels = 30;     // size of the em square
  bool smooth = true;  // blended edges; off for pictures with few colours
};
int HeadingWidth(const std::string& text, const Heading& look);
// Draws a heading whose baseline lies at `baseline`, starting at x.
void HeadingText(Surface& s, int x, int baseline, const std::string& text, Colour c,
                 const Heading& look);

}  // namespace demo
