#include "demo/page_art.h"

#include <algorithm>

#include "demo/lettering.h"

namespace demo {
namespace {

constexpr int kLabelMargin = 16;  // each side of a label
constexpr int kIconSpace = 34;    // icon box and gap in front of a label

// Black outline without its four corner pixels, so the button's corners look rounded; a
// two-pixel bevel inside it, light from the top left.
void DrawRaised(Surface& s, const Rect& r, const ButtonLook& look) {
  Fill(s, {r.left + 1, r.top, r.right - 1, r.top + 1}, look.frame);
  Fill(s, {r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, look.frame);
  Fill(s, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, look.frame);
  Fill(s, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, look.frame);
  const Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  Fill(s, inner, look.face);
  for (int i = 0; i < 2; ++i) {
    Fill(s, {inner.left, inner.top + i, inner.right - i, inner.top + i + 1}, look.light);
    Fill(s, {inner.left + i, inner.top, inner.left + i + 1, inner.bottom - i}, look.light);
    Fill(s, {inner.left + i + 1, inner.bottom - i - 1, inner.right, inner.bottom - i}, look.shadow);
    Fill(s, {inner.right - i - 1, inner.top + i + 1, inner.right - i, inner.bottom}, look.shadow);
  }
}

// A flat face framed in ink, with a two-pixel shadow to the right and below, inside r.
void DrawFlat(Surface& s, const Rect& r, const ButtonLook& look) {
  const Rect face{r.left, r.top, r.right - 2, r.bottom - 2};
  Fill(s, {face.left + 2, face.bottom, r.right, r.bottom}, look.shadow);
  Fill(s, {face.right, face.top + 2, r.right, r.bottom}, look.shadow);
  Fill(s, face, look.face);
  Frame(s, face, look.frame);
}

}  // namespace

ButtonLook ClassicButton() {
  return {Rgb(192, 192, 192), Rgb(255, 255, 255), Rgb(128, 128, 128),
          Rgb(0, 0, 0),       Rgb(0, 0, 0),       true};
}

ButtonLook InkButton(Colour ink, Colour paper) {
  return {paper, paper, ink, ink, ink, false};
}

void AddButton(PageArt& page, const Rect& r, const std::string& label, int target,
               const ButtonLook& look, const ButtonIcon& icon) {
  Surface& s = page.picture;
  if (look.raised) {
    DrawRaised(s, r, look);
  } else {
    DrawFlat(s, r, look);
  }
  // The label sits a pixel lower than the centre, as on a raised face the bevel's light
  // top makes the middle look higher than it is.
  const int faceHeight = look.raised ? r.height() : r.height() - 2;
  const int textY = r.top + (faceHeight - LineHeight()) / 2 + (look.raised ? 1 : 0);
  if (icon) {
    const int size = std::min(24, faceHeight - 10);
    const Rect box{r.left + 10, r.top + (faceHeight - size) / 2, r.left + 10 + size,
                   r.top + (faceHeight - size) / 2 + size};
    icon(s, box);
    Text(s, r.left + 10 + kIconSpace, textY, label, look.label);
  } else {
    const int faceWidth = look.raised ? r.width() : r.width() - 2;
    TextCentred(s, r.left + faceWidth / 2, textY, label, look.label);
  }
  const Rect window{r.left + page.x, r.top + page.y, r.right + page.x, r.bottom + page.y};
  page.hotspots.push_back({window, target});
}

int ButtonWidth(const std::string& label, int minimum) {
  return std::max(minimum, TextWidth(label) + 2 * kLabelMargin);
}

std::string ScriptLine(int number, const std::string& file, const PageArt& page) {
  std::string line = "page " + std::to_string(number) + " " + file + " " + std::to_string(page.x) +
                     " " + std::to_string(page.y);
  for (const Hotspot& h : page.hotspots) {
    // The player takes a hotspot's right column but not its bottom row, so the last column
    // of the button is written as the right edge and the row below it as the bottom.
    line += "   " + std::to_string(h.area.left) + " " + std::to_string(h.area.top) + " " +
            std::to_string(h.area.right - 1) + " " + std::to_string(h.area.bottom) + " " +
            std::to_string(h.target);
  }
  return line;
}

}  // namespace demo
