// Jupiter, Saturn, Uranus and Neptune at their true sizes, in 256 colours, with a line about
// each below.
#include "demo/lettering.h"
#include "demo/pages.h"
#include "demo/planets.h"
#include "demo/style.h"

namespace demo {
namespace {

constexpr double kJupiterRadius = 80;  // pixels; the others follow Jupiter's scale

struct Giant {
  Body body;
  const char* name;
  double kilometres;  // radius at the equator
  double x, y;        // centre
  int nameY;          // where its name goes, under it
  const char* fact;
};

const Giant kGiants[] = {
    {Body::kJupiter, "Jupiter", 69911, 114, 196, 286,
     "The largest planet, eleven times as wide as Earth."},
    {Body::kSaturn, "Saturn", 58232, 350, 196, 286,
     "Its rings of ice and rock are 280,000 km across."},
    {Body::kUranus, "Uranus", 25362, 548, 150, 190, "Tipped on its side, it rolls round the Sun."},
    {Body::kNeptune, "Neptune", 24622, 570, 246, 286, "The windiest: storms blow at 2,000 km/h."},
};

void DrawGiants(Surface& s) {
  for (const Giant& g : kGiants) {
    DrawBody(s, g.body, g.x, g.y, kJupiterRadius * g.kilometres / 69911, SunToTheLeft(), true);
    TextCentred(s, int(g.x), g.nameY, g.name, kGold);
  }
}

void DrawFacts(Surface& s) {
  int y = 322;
  for (const Giant& g : kGiants) {
    Text(s, kMargin, y, g.name, kGold);
    Text(s, kMargin + 88, y, g.fact, kBodyText);
    y += LineHeight() + 6;
  }
}

}  // namespace

PageArt DrawGiantsPage() {
  PageArt page;
  page.picture = Surface(kWindowWidth, kWindowHeight, kSpace);
  page.palette = SharedColours();
  Surface& s = page.picture;
  const Surface sky = s;
  Glow(s, -120, 196, 0, 200, Rgb(255, 150, 60), 0.28);  // sunlight from the left
  DrawHeader(s, "The giant planets", "Worlds of gas and ice, far out from the Sun", true);
  DrawGiants(s);
  DrawFacts(s);
  Stars(s, sky, s.bounds(), 360, 13, StarShades());
  AddMenuButton(page);
  AddNextButton(page, "Next: map of the orbits", kOrbitsPage);
  return page;
}

}  // namespace demo
