// Mercury, Venus, Earth and Mars side by side at their true sizes, lit by the Sun from the
// left, each with a few facts below. The black sky makes long runs: this picture is stored
// run-length encoded.
#include "demo/lettering.h"
#include "demo/pages.h"
#include "demo/planets.h"
#include "demo/style.h"

namespace demo {
namespace {

constexpr int kColumnWidth = 148;
constexpr int kPlanetRow = 186;
constexpr int kNameRow = 262;
constexpr double kEarthRadius = 58;  // pixels; the others follow Earth's scale

struct InnerPlanet {
  Body body;
  const char* name;
  double kilometres;  // radius
  const char* facts[3];
};

const InnerPlanet kPlanets[] = {
    {Body::kMercury, "Mercury", 2440, {"Nearest the Sun", "A year: 88 days", "No air, no moons"}},
    {Body::kVenus,
     "Venus",
     6052,
     {"Hottest: 465 \xB0"
      "C",
      "A year: 225 days", "Clouds of acid"}},
    {Body::kEarth, "Earth", 6371, {"Water and life", "A year: 365 days", "One moon"}},
    {Body::kMars, "Mars", 3390, {"Red, rusty dust", "A year: 687 days", "Two tiny moons"}},
};

void DrawPlanets(Surface& s) {
  int centre = kMargin + kColumnWidth / 2;
  for (const InnerPlanet& p : kPlanets) {
    DrawBody(s, p.body, centre, kPlanetRow, kEarthRadius * p.kilometres / 6371, SunToTheLeft(),
             true);
    TextCentred(s, centre, kNameRow, p.name, kGold);
    int y = kNameRow + LineHeight() + 8;
    for (const char* fact : p.facts) {
      TextCentred(s, centre, y, fact, kBodyText);
      y += LineHeight() + 3;
    }
    centre += kColumnWidth;
  }
}

void DrawCaption(Surface& s) {
  const int y = 372;
  TextCentred(s, kWindowWidth / 2, y, "Drawn to scale. From the Sun they lie 58, 108, 150",
              kSoftText);
  TextCentred(s, kWindowWidth / 2, y + LineHeight() + 2, "and 228 million kilometres away.",
              kSoftText);
}

}  // namespace

PageArt DrawInnerPage() {
  PageArt page;
  page.picture = Surface(kWindowWidth, kWindowHeight, kSpace);
  page.palette = SharedColours();
  Surface& s = page.picture;
  const Surface sky = s;
  Glow(s, -120, kPlanetRow, 0, 200, Rgb(255, 150, 60), 0.28);  // sunlight from the left
  DrawHeader(s, "The inner planets", "Four small, rocky worlds close to the Sun", true);
  DrawPlanets(s);
  DrawCaption(s);
  Stars(s, sky, s.bounds(), 300, 5, StarShades());
  AddMenuButton(page);
  AddNextButton(page, "Next: Earth and Moon", kEarthPage);
  return page;
}

}  // namespace demo
