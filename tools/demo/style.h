// The look the demo's full-screen pages share: night-sky colours, the heading at the top and
// the row of buttons at the bottom, in the same places on every page.
#pragma once

#include <string>
#include <vector>

#include "demo/page_art.h"

namespace demo {

// The show's pages, by number.
enum DemoPage { kMenuPage = 0, kSunPage, kInnerPage, kEarthPage, kGiantsPage, kOrbitsPage };

inline constexpr Colour kSpace = Rgb(6, 8, 24);
inline constexpr Colour kGold = Rgb(255, 206, 92);
inline constexpr Colour kWhite = Rgb(255, 255, 255);
inline constexpr Colour kBodyText = Rgb(228, 232, 242);
inline constexpr Colour kSoftText = Rgb(150, 172, 214);
inline constexpr Colour kRule = Rgb(60, 78, 130);

inline constexpr int kMargin = 24;
inline constexpr int kContentTop = 96;  // below the heading's rule
inline constexpr int kButtonTop = 432;  // the row of buttons at the bottom
inline constexpr int kButtonHeight = 32;

// Star colours from faint to bright.
std::vector<Colour> StarShades();

// The page heading at the top left: title, a line below it and a rule under both that runs
// to `ruleRight`. Smooth headings only on pictures with enough colours for their edges.
void DrawHeader(Surface& s, const std::string& title, const std::string& subtitle, bool smooth,
                int ruleRight = kWindowWidth - kMargin);

// The bottom row: "Back to menu" at the left, a button to `target` at the right.
void AddMenuButton(PageArt& page);
void AddNextButton(PageArt& page, const std::string& label, int target);

// The colours the classic buttons and the shared texts use, which an 8-bit picture's
// colour table must hold exactly.
std::vector<Colour> SharedColours();

}  // namespace demo
