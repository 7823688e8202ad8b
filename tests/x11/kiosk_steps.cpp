// Turns a steps file written in show pixels into the steps the kiosk needs on a screen of a
// given size: each point moved to where the kiosk shows that show pixel, and each reference
// picture scaled and placed on black as the kiosk shows it (with SDL's own stretching, the
// one the kiosk's renderer uses), saved beside the reference with the size in its name.
//
//   kiosk_steps WIDTH HEIGHT IN.steps OUT.steps
//
// A point outside the show stands for a touch on the black border: it is moved onto the
// screen's nearest edge, and dropped where the scaled screen reaches that edge (no border).
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/screen_fit.h"
#include "png/png_file.h"

namespace {

using dovra::display::ScreenFit;
using dovra::engine::Surface;

struct Screen {
  int width = 0, height = 0;
  ScreenFit fit;
};

SDL_Surface* Wrap(Surface& picture) {
  return SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height,
                                            32, picture.width * 4, SDL_PIXELFORMAT_XRGB8888);
}

// The show's screen as the kiosk shows it on `screen`.
bool Scale(Surface& show, const Screen& screen, Surface* out) {
  *out = Surface(screen.width, screen.height, 0);
  SDL_Surface* from = Wrap(show);
  SDL_Surface* to = Wrap(*out);
  SDL_Rect place{screen.fit.x, screen.fit.y, screen.fit.width, screen.fit.height};
  int result = -1;
  if (from && to) {
    result = screen.fit.smooth ? SDL_SoftStretchLinear(from, nullptr, to, &place)
                               : SDL_SoftStretch(from, nullptr, to, &place);
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return result == 0;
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

// A click, press, release or move at a show pixel, moved to the screen.
bool Point(const std::vector<std::string>& w, const Screen& screen, std::string* line) {
  if (w.size() != 3) return false;
  const int showX = std::atoi(w[1].c_str()), showY = std::atoi(w[2].c_str());
  int x = 0, y = 0;
  dovra::display::ToDisplay(screen.fit, showX, showY, &x, &y);
  x = std::clamp(x, 0, screen.width - 1);
  y = std::clamp(y, 0, screen.height - 1);
  const bool onShow = showX >= 0 && showX < dovra::display::kScreenWidth && showY >= 0 &&
                      showY < dovra::display::kScreenHeight;
  if (!onShow && dovra::display::ToShow(screen.fit, x, y).inside) {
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
  if (w[0] == "click" || w[0] == "shift-click" || w[0] == "press" || w[0] == "release" ||
      w[0] == "move") {
    return Point(w, screen, line);
  }
  return w[0] != "shot";  // a screenshot's area would need moving too: not needed yet
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: kiosk_steps WIDTH HEIGHT IN.steps OUT.steps\n");
    return 2;
  }
  Screen screen;
  screen.width = std::atoi(argv[1]);
  screen.height = std::atoi(argv[2]);
  screen.fit = dovra::display::FitScreen(screen.width, screen.height);
  std::ifstream in(argv[3]);
  std::ofstream out(argv[4]);
  if (screen.width <= 0 || screen.height <= 0 || !in || !out) {
    std::fprintf(stderr, "kiosk_steps: cannot read %s or write %s\n", argv[3], argv[4]);
    return 2;
  }
  std::string text, line;
  for (int number = 1; std::getline(in, text); ++number) {
    if (!Translate(text, screen, &line)) {
      std::fprintf(stderr, "kiosk_steps: %s:%d: cannot translate this step\n", argv[3], number);
      return 1;
    }
    out << line << "\n";
  }
  return out ? 0 : 1;
}
