// A page of the demo as it is drawn: its picture, where the picture goes in the window, and
// its hotspots. Buttons are drawn and made hotspots in one call, from one rectangle, so the
// script's hotspots always lie exactly over the buttons the visitor sees.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "demo/canvas.h"

namespace demo {

inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 480;
inline constexpr int kTitleDialog = -1;  // a hotspot target: back to the title dialog
inline constexpr int kQuit = 1000;       // a hotspot target: the show ends
inline constexpr int kMaxHotspots = 6;   // the most a page line can carry

struct Hotspot {
  Rect area;  // in window pixels; right and bottom exclusive, like every Rect here
  int target;
};

struct PageArt {
  Surface picture;
  int x = 0, y = 0;  // where the picture's top-left corner goes in the window
  std::vector<Hotspot> hotspots;
  // For 1- and 4-bit pictures, the exact colours the picture is drawn with; for 8-bit ones,
  // colours the palette must keep exactly (button and text colours). Unused at 24 bits.
  std::vector<Colour> palette;
};

struct ButtonLook {
  Colour face, light, shadow, frame, label;
  bool raised;  // a bevel of light and shadow; otherwise a flat face with a drop shadow
};

// The classic raised grey push button.
ButtonLook ClassicButton();
// A two-colour button for a monochrome picture: ink frame and drop shadow on paper.
ButtonLook InkButton(Colour ink, Colour paper);

// Draws a small picture into the button's icon box, left of its label.
using ButtonIcon = std::function<void(Surface& s, const Rect& box)>;

// Draws a button over `r` (picture pixels) on the page's picture and adds a hotspot over
// the same pixels. With an icon the label is set left, after the icon; else it is centred.
void AddButton(PageArt& page, const Rect& r, const std::string& label, int target,
               const ButtonLook& look, const ButtonIcon& icon = {});

// The width a button needs for its label: the label and a margin, at least `minimum`.
int ButtonWidth(const std::string& label, int minimum);

// The page's script line: "page N FILE X Y" and one group of five numbers per hotspot.
std::string ScriptLine(int number, const std::string& file, const PageArt& page);

}  // namespace demo
