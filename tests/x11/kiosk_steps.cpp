// Turns a steps file written in show pixels into the steps the kiosk needs on a screen of a
// given size, where the test says the show must be: each point moved to where that show
// pixel is on the screen, and each reference picture placed there on black, scaled (saved
// beside the reference with the size in its name).
//
//   kiosk_steps WIDTH HEIGHT X Y W H crisp|smooth|sharp IN.steps OUT.steps
//
// X Y W H is the show's rectangle on the screen; crisp means a whole-number scale, each show
// pixel a square of screen pixels, and smooth a fractional one, filtered linearly: each
// screen pixel's centre mapped into the show, and the four show pixels around it blended by
// their distance (the edge ones alone beyond the outer centres), worked out in floating point
// and rounded. Sharp is a fractional scale in two stages: each show pixel a square at the
// largest whole-number scale that fits (at least 1), then that filtered linearly the rest of
// the way. The kiosk filters in whole numbers, so filtered screens are compared within a
// level of these. The place is the test's own, worked out by hand, never asked of the
// kiosk's code.
//
// A point outside the show stands for a touch on the black border: it is moved onto the
// screen's nearest edge, and dropped where the show reaches that edge (no border).
//
// Two steps of its own stand for what the kiosk draws over the scaled show:
//   expect-ring FILE L T R B   the scaled FILE with the focus ring around the show pixels
//                              L to R - 1, T to B - 1: around the screen pixels whose centres
//                              fall on those, 2 black, 4 yellow and 2 black pixels (twice that
//                              from 2160 rows up: the yellow is a 270th of the screen's height)
//   expect-bar FILE            the countdown's bar over the scaled FILE: a tenth of the screen
//                              high (48 rows at least) at its bottom, a yellow rule as thick as
//                              the ring's yellow on top; compared down to 2 rows into its black,
//                              above the words
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "png/png_file.h"

namespace {

using dovra::engine::Surface;

constexpr int kShowWidth = 640, kShowHeight = 480;

struct Screen {
  int width = 0, height = 0;
  int x = 0, y = 0, w = 0, h = 0;  // the show on the screen
  enum Filter { kCrisp, kSmooth, kSharp } filter = kCrisp;
};

// Where the centre of pixel `at` of `to` pixels falls among `from` pixels: the first of the
// two pixels around it and the second's weight.
void Locate(int at, int from, int to, int* first, double* weight) {
  const double centre = std::clamp((at + 0.5) * from / to - 0.5, 0.0, double(from - 1));
  *first = std::min(int(centre), from - 1);
  *weight = centre - *first;
}

void StretchSmoothly(const Surface& from, const Screen& screen, Surface* out) {
  for (int y = 0; y < screen.h; ++y) {
    int top = 0;
    double wy = 0;
    Locate(y, from.height, screen.h, &top, &wy);
    const int bottom = std::min(top + 1, from.height - 1);
    for (int x = 0; x < screen.w; ++x) {
      int left = 0;
      double wx = 0;
      Locate(x, from.width, screen.w, &left, &wx);
      const int right = std::min(left + 1, from.width - 1);
      std::uint32_t pixel = 0;
      for (int shift : {16, 8, 0}) {
        auto c = [&](int px, int py) { return double((from.at(px, py) >> shift) & 0xFF); };
        const double upper = c(left, top) * (1 - wx) + c(right, top) * wx;
        const double lower = c(left, bottom) * (1 - wx) + c(right, bottom) * wx;
        pixel |= std::uint32_t(std::lround(upper * (1 - wy) + lower * wy)) << shift;
      }
      out->row(screen.y + y)[screen.x + x] = pixel;
    }
  }
}

// Each show pixel a `scale` x `scale` square.
void Repeat(const Surface& show, const Screen& screen, int scale, Surface* out) {
  for (int y = 0; y < screen.h; ++y) {
    for (int x = 0; x < screen.w; ++x) {
      out->row(screen.y + y)[screen.x + x] = show.at(x / scale, y / scale);
    }
  }
}

// The show's screen as the kiosk must show it on `screen`.
bool Scale(Surface& show, const Screen& screen, Surface* out) {
  if (show.width != kShowWidth || show.height != kShowHeight) return false;
  *out = Surface(screen.width, screen.height, 0);
  if (screen.filter == Screen::kSmooth) {
    StretchSmoothly(show, screen, out);
    return true;
  }
  if (screen.filter == Screen::kCrisp) {
    Repeat(show, screen, screen.w / kShowWidth, out);
    return true;
  }
  const int whole = std::max(1, std::min(screen.w / kShowWidth, screen.h / kShowHeight));
  Screen stage;
  stage.width = stage.w = kShowWidth * whole;
  stage.height = stage.h = kShowHeight * whole;
  Surface repeated(stage.width, stage.height, 0);
  Repeat(show, stage, whole, &repeated);
  StretchSmoothly(repeated, screen, out);
  return true;
}

std::string ScaledName(const std::string& reference, const Screen& screen) {
  const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
  const std::size_t dot = reference.rfind(".png");
  return reference.substr(0, dot) + "-" + size + ".png";
}

// "expect-screen FILE": the scaled reference, written once, compared over the whole screen.
bool ExpectScreen(const std::vector<std::string>& w, const Screen& screen, std::string* line) {
  if (w.size() != 2) return false;
  Surface show;
  Surface scaled;
  const std::string name = ScaledName(w[1], screen);
  if (!dovra::ReadPng(w[1], &show) || !Scale(show, screen, &scaled) ||
      !dovra::WritePng(scaled, name)) {
    std::fprintf(stderr, "kiosk_steps: cannot scale %s to %s\n", w[1].c_str(), name.c_str());
    return false;
  }
  *line = "expect-screen " + name + " 0 0 " + std::to_string(screen.width) + " " +
          std::to_string(screen.height);
  return true;
}

// The countdown's bar and the focus ring, as the test states them (see the top of the file).
int RingYellow(const Screen& screen) {
  return std::max(4, screen.height / 270);
}

// The first screen pixel along one axis whose centre falls on show pixel `at` or beyond,
// found by walking the screen's pixels.
int FirstScreenPixelOn(int at, int start, int size, int showSize) {
  int p = start;
  while (p < start + size &&
         (2 * std::int64_t(p - start) + 1) * showSize < 2 * std::int64_t(at) * size) {
    ++p;
  }
  return p;
}

void FillArea(Surface& s, int left, int top, int right, int bottom, std::uint32_t colour) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) s.row(y)[x] = colour;
  }
}

// A frame `t` wide just inside [left, right) x [top, bottom).
void Frame(Surface& s, int left, int top, int right, int bottom, int t, std::uint32_t colour) {
  FillArea(s, left, top, right, top + t, colour);
  FillArea(s, left, bottom - t, right, bottom, colour);
  FillArea(s, left, top, left + t, bottom, colour);
  FillArea(s, right - t, top, right, bottom, colour);
}

bool AddRing(Surface& scaled, const Screen& screen, const int region[4]) {
  const int yellow = RingYellow(screen), black = std::max(2, yellow / 2);
  const int width = 2 * black + yellow;
  const int left = FirstScreenPixelOn(region[0], screen.x, screen.w, kShowWidth) - width;
  const int top = FirstScreenPixelOn(region[1], screen.y, screen.h, kShowHeight) - width;
  const int right = FirstScreenPixelOn(region[2], screen.x, screen.w, kShowWidth) + width;
  const int bottom = FirstScreenPixelOn(region[3], screen.y, screen.h, kShowHeight) + width;
  if (left < 0 || top < 0 || right > screen.width || bottom > screen.height) return false;
  Frame(scaled, left, top, right, bottom, black, 0x000000);
  Frame(scaled, left + black, top + black, right - black, bottom - black, yellow, 0xFFFF00);
  Frame(scaled, left + black + yellow, top + black + yellow, right - black - yellow,
        bottom - black - yellow, black, 0x000000);
  return true;
}

// "expect-ring FILE L T R B" and "expect-bar FILE": the scaled FILE with the ring or the bar.
bool ExpectOverlay(const std::vector<std::string>& w, const Screen& screen, std::string* line) {
  const bool ring = w[0] == "expect-ring";
  if (w.size() != (ring ? 6u : 2u)) return false;
  int region[4] = {0, 0, 0, 0};
  std::string suffix = ring ? "-ring" : "-bar";
  for (std::size_t i = 2; ring && i < 6; ++i) {
    region[i - 2] = std::atoi(w[i].c_str());
    suffix += "-" + w[i];
  }
  Surface show, scaled;
  const std::string name = ScaledName(w[1].substr(0, w[1].rfind(".png")) + suffix + ".png", screen);
  int rows = screen.height;
  bool made = dovra::ReadPng(w[1], &show) && Scale(show, screen, &scaled);
  if (made && ring) made = AddRing(scaled, screen, region);
  if (made && !ring) {
    const int bar = std::min(std::max(screen.height / 10, 48), screen.height);
    const int rule = RingYellow(screen), top = screen.height - bar;
    FillArea(scaled, 0, top, screen.width, top + rule, 0xFFFF00);
    FillArea(scaled, 0, top + rule, screen.width, top + rule + 2, 0x000000);
    rows = top + rule + 2;
    Surface upper(screen.width, rows);
    for (int y = 0; y < rows; ++y) std::copy_n(scaled.row(y), screen.width, upper.row(y));
    scaled = upper;
  }
  if (!made || !dovra::WritePng(scaled, name)) {
    std::fprintf(stderr, "kiosk_steps: cannot draw %s for %s\n", name.c_str(), w[0].c_str());
    return false;
  }
  *line =
      "expect-screen " + name + " 0 0 " + std::to_string(screen.width) + " " + std::to_string(rows);
  return true;
}

// floor(a / b) for b > 0: points left of or above the show lie left of or above the screen.
int FloorDiv(std::int64_t a, std::int64_t b) {
  return int(a / b - (a % b != 0 && a < 0 ? 1 : 0));
}

// The screen pixel under the centre of show pixel `at`, along one axis.
int ScreenPixel(int at, int start, int size, int showSize) {
  return start + FloorDiv((2 * std::int64_t(at) + 1) * size, 2 * std::int64_t(showSize));
}

// A click, press, release or move at a show pixel, moved to the screen.
bool Point(const std::vector<std::string>& w, const Screen& screen, std::string* line) {
  if (w.size() != 3) return false;
  const int showX = std::atoi(w[1].c_str()), showY = std::atoi(w[2].c_str());
  const int x = std::clamp(ScreenPixel(showX, screen.x, screen.w, kShowWidth), 0, screen.width - 1);
  const int y =
      std::clamp(ScreenPixel(showY, screen.y, screen.h, kShowHeight), 0, screen.height - 1);
  const bool onShow = showX >= 0 && showX < kShowWidth && showY >= 0 && showY < kShowHeight;
  const bool onScreenShow =
      x >= screen.x && x < screen.x + screen.w && y >= screen.y && y < screen.y + screen.h;
  if (!onShow && onScreenShow) {
    *line = "# no border here for " + w[0] + " " + w[1] + " " + w[2];
  } else {
    *line = w[0] + " " + std::to_string(x) + " " + std::to_string(y);
  }
  return true;
}

bool Translate(const std::string& text, const Screen& screen, std::string* line) {
  std::istringstream in(text);
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  *line = text;
  if (w.empty() || w[0][0] == '#') return true;
  if (w[0] == "expect-screen") return ExpectScreen(w, screen, line);
  if (w[0] == "expect-ring" || w[0] == "expect-bar") return ExpectOverlay(w, screen, line);
  if (w[0] == "click" || w[0] == "shift-click" || w[0] == "press" || w[0] == "release" ||
      w[0] == "move") {
    return Point(w, screen, line);
  }
  return w[0] != "shot";  // a screenshot's area would need moving too: not needed yet
}

// Reads WIDTH HEIGHT X Y W H crisp|smooth|sharp; a crisp show must be a whole-number scale.
bool ReadScreen(char** words, Screen* screen) {
  int* numbers[] = {&screen->width, &screen->height, &screen->x,
                    &screen->y,     &screen->w,      &screen->h};
  for (int i = 0; i < 6; ++i) *numbers[i] = std::atoi(words[i]);
  const std::string filter = words[6];
  if (filter == "crisp") {
    screen->filter = Screen::kCrisp;
  } else if (filter == "smooth") {
    screen->filter = Screen::kSmooth;
  } else if (filter == "sharp") {
    screen->filter = Screen::kSharp;
  } else {
    return false;
  }
  const bool placed = screen->w > 0 && screen->h > 0 && screen->x >= 0 && screen->y >= 0 &&
                      screen->x + screen->w <= screen->width &&
                      screen->y + screen->h <= screen->height;
  const bool whole =
      screen->w % kShowWidth == 0 && screen->h * kShowWidth == screen->w * kShowHeight;
  return placed && (screen->filter != Screen::kCrisp || whole);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 10) {
    std::fprintf(stderr,
                 "usage: kiosk_steps WIDTH HEIGHT X Y W H crisp|smooth|sharp IN.steps OUT.steps\n");
    return 2;
  }
  Screen screen;
  if (!ReadScreen(argv + 1, &screen)) {
    std::fprintf(stderr, "kiosk_steps: the show's place is not on the screen, or not crisp\n");
    return 2;
  }
  std::ifstream in(argv[8]);
  std::ofstream out(argv[9]);
  if (!in || !out) {
    std::fprintf(stderr, "kiosk_steps: cannot read %s or write %s\n", argv[8], argv[9]);
    return 2;
  }
  std::string text, line;
  for (int number = 1; std::getline(in, text); ++number) {
    if (!Translate(text, screen, &line)) {
      std::fprintf(stderr, "kiosk_steps: %s:%d: cannot translate this step\n", argv[8], number);
      return 1;
    }
    out << line << "\n";
  }
  return out ? 0 : 1;
}
