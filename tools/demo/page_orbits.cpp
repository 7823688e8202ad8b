// A chart of the planets' orbits in two colours, dark ink on paper, like a page of an old
// atlas. The picture is smaller than the window and sits in its middle, with the window's
// grey round it.
#include <cmath>

#include "demo/lettering.h"
#include "demo/pages.h"
#include "demo/style.h"

namespace demo {
namespace {

constexpr Colour kInk = Rgb(24, 34, 82);
constexpr Colour kPaper = Rgb(250, 246, 232);

constexpr int kWidth = 400, kHeight = 300;
constexpr double kPi = 3.14159265358979323846;
constexpr double kCentreX = 200, kCentreY = 148;
constexpr double kFlatten = 0.36;  // the orbits seen from above at a slant

struct ChartPlanet {
  const char* name;
  double orbit;    // half the orbit's width, pixels
  double degrees;  // where on the orbit, clockwise from the right
  double radius;
  int labelX, labelY;  // label's place, from the planet's centre
  bool ringed;
};

const ChartPlanet kPlanets[] = {
    {"Mercury", 34, 20, 2.5, 6, -6, false},    {"Venus", 50, 200, 3, -50, -14, false},
    {"Earth", 66, 315, 3, 6, -16, false},      {"Mars", 82, 60, 2.5, 6, -2, false},
    {"Jupiter", 120, 235, 6, -58, -18, false}, {"Saturn", 144, 128, 5, -66, -2, true},
    {"Uranus", 165, 300, 4, 2, -22, false},    {"Neptune", 185, 62, 4, 6, 2, false},
};

double PlanetX(const ChartPlanet& p) {
  return kCentreX + p.orbit * std::cos(p.degrees * kPi / 180);
}
double PlanetY(const ChartPlanet& p) {
  return kCentreY + p.orbit * kFlatten * std::sin(p.degrees * kPi / 180);
}

void DrawSun(Surface& s) {
  FillDisc(s, kCentreX, kCentreY, 6, kInk, false);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    Line(s, int(kCentreX + 9 * std::cos(a)), int(kCentreY + 9 * std::sin(a) * 0.8),
         int(kCentreX + 13 * std::cos(a)), int(kCentreY + 13 * std::sin(a) * 0.8), kInk);
  }
}

// The asteroid belt between Mars and Jupiter: a scatter of dots along a band.
void DrawBelt(Surface& s) {
  Random random(17);
  for (int i = 0; i < 170; ++i) {
    const double a = random.Unit() * 2 * kPi, r = 93 + random.Unit() * 14;
    Put(s, int(kCentreX + r * std::cos(a)), int(kCentreY + r * kFlatten * std::sin(a)), kInk);
  }
}

void DrawPlanets(Surface& s) {
  for (const ChartPlanet& p : kPlanets) {
    StrokeEllipse(s, kCentreX, kCentreY, p.orbit, p.orbit * kFlatten, kInk, 1.0, false);
  }
  for (const ChartPlanet& p : kPlanets) {
    const double x = PlanetX(p), y = PlanetY(p);
    FillDisc(s, x, y, p.radius + 2, kPaper, false);
    FillDisc(s, x, y, p.radius, kInk, false);
    if (p.ringed) StrokeEllipse(s, x, y, p.radius * 2.1, p.radius * 0.7, kInk, 1.0, false);
    TextOpaque(s, int(x) + p.labelX, int(y) + p.labelY, p.name, kInk, kPaper);
  }
}

void DrawFrameAndTitle(Surface& s) {
  Frame(s, s.bounds(), kInk);
  Frame(s, {3, 3, kWidth - 3, kHeight - 3}, kInk);
  HeadingText(s, 14, 34, "Map of the orbits", kInk, {22, false});
  TextRight(s, kWidth - 14, 18, "Not to scale", kInk);
  TextCentred(s, kWidth / 2, 222, "Neptune lies 30 times as far out as Earth.", kInk);
}

}  // namespace

PageArt DrawOrbitsPage() {
  PageArt page;
  page.picture = Surface(kWidth, kHeight, kPaper);
  page.x = (kWindowWidth - kWidth) / 2;
  page.y = (kWindowHeight - kHeight) / 2;
  page.palette = {kInk, kPaper};
  Surface& s = page.picture;
  DrawFrameAndTitle(s);
  DrawBelt(s);
  DrawPlanets(s);
  DrawSun(s);
  const ButtonLook look = InkButton(kInk, kPaper);
  constexpr int kTop = 252, kBottom = 282;
  AddButton(page, {14, kTop, 14 + ButtonWidth("Back to menu", 130), kBottom}, "Back to menu",
            kMenuPage, look);
  const int width = ButtonWidth("Title", 100);
  AddButton(page, {kWidth - 14 - width, kTop, kWidth - 14, kBottom}, "Title", kTitleDialog, look);
  return page;
}

}  // namespace demo
