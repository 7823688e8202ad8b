/*
 * Draws the heading and bottom buttons from one set of coordinates, and lists the colours they
 * share. The heading needs only a surface, while the button functions work on a whole PageArt.
 */
#include "demo/style.h"

#include "demo/lettering.h"

namespace demo {
namespace {

constexpr int kTitleBaseline = 48;
constexpr int kTitlePixels = 30;
constexpr int kSubtitleTop = 58;
constexpr int kRuleRow = 84;
constexpr int kMenuButtonWidth = 136;

}  // namespace

std::vector<Colour> StarShades() {
  return {Rgb(70, 76, 100), Rgb(110, 116, 140), Rgb(150, 156, 178), Rgb(200, 204, 220),
          Rgb(255, 255, 255)};
}

void DrawHeader(Surface& s, const std::string& title, const std::string& subtitle, bool smooth,
                int ruleRight) {
  HeadingText(s, kMargin, kTitleBaseline, title, kGold, {kTitlePixels, smooth});
  Text(s, kMargin, kSubtitleTop, subtitle, kSoftText);
  Fill(s, {kMargin, kRuleRow, ruleRight, kRuleRow + 1}, kRule);
}

void AddMenuButton(PageArt& page) {
  AddButton(page, {kMargin, kButtonTop, kMargin + kMenuButtonWidth, kButtonTop + kButtonHeight},
            "Back to menu", kMenuPage, ClassicButton());
}

void AddNextButton(PageArt& page, const std::string& label, int target) {
  // The right edge is fixed and the width is taken off to its left. The picture must already have
  // its final width: 640 would put the edge at 616.
  const int right = page.picture.width - kMargin;
  const int width = ButtonWidth(label, kMenuButtonWidth);
  AddButton(page, {right - width, kButtonTop, right, kButtonTop + kButtonHeight}, label, target,
            ClassicButton());
}

// The button colours are read from ClassicButton, so they follow its look. A new shared text
// colour must be added here by hand, or a reduced table may hold only an approximation of it.
std::vector<Colour> SharedColours() {
  const ButtonLook b = ClassicButton();
  return {b.face, b.light, b.shadow, b.frame, kSpace, kGold, kBodyText, kSoftText, kRule};
}

}  // namespace demo
