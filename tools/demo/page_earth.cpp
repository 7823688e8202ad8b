// Earth and the Moon in sixteen colours: a globe with Africa in the middle, day on the left
// and night on the right, the change between them dithered as a 16-colour picture would be.
#include <cmath>

#include "demo/earth_map.h"
#include "demo/lettering.h"
#include "demo/pages.h"
#include "demo/planets.h"
#include "demo/style.h"

namespace demo {
namespace {

// The sixteen colours, and the one thing each is for.
constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kIce = Rgb(255, 255, 255);
constexpr Colour kLightGrey = Rgb(192, 192, 192);
constexpr Colour kGrey = Rgb(128, 128, 128);
constexpr Colour kDarkGrey = Rgb(64, 64, 64);
constexpr Colour kOcean = Rgb(24, 72, 168);
constexpr Colour kOceanNight = Rgb(8, 22, 60);
constexpr Colour kLand = Rgb(78, 142, 58);
constexpr Colour kLandNight = Rgb(20, 44, 24);
constexpr Colour kForest = Rgb(34, 100, 40);
constexpr Colour kDesert = Rgb(208, 178, 110);
constexpr Colour kDesertNight = Rgb(64, 52, 32);
constexpr Colour kIceNight = Rgb(72, 82, 110);

constexpr double kEarthX = 206, kEarthY = 262, kEarthRadius = 150;
constexpr double kMoonX = 500, kMoonY = 152, kMoonRadius = kEarthRadius * 1737 / 6371;
constexpr double kViewLat = 14, kViewLon = 16;
constexpr int kTextLeft = 404;

// The 4 x 4 ordered-dither threshold of the pixel, in (0, 1).
double DitherThreshold(int x, int y) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kBayer[y & 3][x & 3] + 0.5) / 16;
}

// Day or night at the pixel (x, y) of a sphere point facing the light by `facing` (-1 to 1):
// the twilight band between is dithered.
bool InDaylight(double facing, int x, int y) {
  return facing > DitherThreshold(x, y) * 0.26 - 0.06;
}

double Facing(double u, double v, const Light& light) {
  const double z = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  return u * light.x + v * light.y + z * light.z;
}

Colour GroundColour(Ground ground, bool day) {
  switch (ground) {
    case Ground::kOcean:
      return day ? kOcean : kOceanNight;
    case Ground::kLand:
      return day ? kLand : kLandNight;
    case Ground::kForest:
      return day ? kForest : kLandNight;
    case Ground::kDesert:
      return day ? kDesert : kDesertNight;
    case Ground::kIce:
      return day ? kIce : kIceNight;
  }
  return kOcean;
}

void DrawEarth(Surface& s, const Light& light) {
  const Rect box{int(kEarthX - kEarthRadius) - 3, int(kEarthY - kEarthRadius) - 3,
                 int(kEarthX + kEarthRadius) + 4, int(kEarthY + kEarthRadius) + 4};
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const double u = (x + 0.5 - kEarthX) / kEarthRadius, v = (y + 0.5 - kEarthY) / kEarthRadius;
      const double d = std::hypot(u, v);
      if (d > 1) {
        // A thin line of air round the lit edge.
        if (d < 1 + 1.6 / kEarthRadius && Facing(u / d, v / d, light) > 0.1)
          Put(s, x, y, kSoftText);
        continue;
      }
      double lat, lon;
      GlobePoint(u, v, kViewLat, kViewLon, &lat, &lon);
      const bool day = InDaylight(Facing(u, v, light), x, y);
      Put(s, x, y, GroundColour(GroundAt(lat, lon), day));
    }
  }
}

void DrawMoon(Surface& s, const Light& light) {
  const auto shade = [&](double u, double v) {
    const int x = int(kMoonX + u * kMoonRadius), y = int(kMoonY + v * kMoonRadius);
    if (!InDaylight(Facing(u, v, light), x, y)) return kDarkGrey;
    // The Moon's own colours, reduced to its light uplands and its dark seas.
    return Green(SurfaceColour(Body::kMoon, u, v)) > 146 ? kLightGrey : kGrey;
  };
  ShadeDisc(s, kMoonX, kMoonY, kMoonRadius, shade, false);
}

void Block(Surface& s, int* y, const char* title, std::initializer_list<const char*> lines) {
  Text(s, kTextLeft, *y, title, kGold);
  *y += LineHeight() + 4;
  for (const char* line : lines) {
    Text(s, kTextLeft, *y, line, kIce);
    *y += LineHeight() + 2;
  }
  *y += 12;
}

void DrawFacts(Surface& s) {
  int y = 214;
  Block(s, &y, "The Moon",
        {"3,474 km wide", "384,400 km away, as far", "as 30 Earths side by side",
         "Always shows us one face"});
  Block(s, &y, "Earth",
        {"12,742 km wide", "A day: 24 hours", "A year: 365\xBC days", "Seven tenths water"});
}

}  // namespace

PageArt DrawEarthPage() {
  PageArt page;
  page.picture = Surface(kWindowWidth, kWindowHeight, kBlack);
  page.palette = {kBlack,      kIce,  kLightGrey, kGrey,   kDarkGrey, kOcean,
                  kOceanNight, kLand, kLandNight, kForest, kDesert,   kDesertNight,
                  kIceNight,   kGold, kSoftText,  kRule};
  Surface& s = page.picture;
  const Surface sky = s;
  const Light light = LightFrom(-0.8, -0.15, 0.6);
  DrawEarth(s, light);
  DrawMoon(s, light);
  DrawHeader(s, "Earth and Moon", "Our home planet and its companion, at their true sizes", false);
  DrawFacts(s);
  Stars(s, sky, s.bounds(), 260, 9, {kDarkGrey, kGrey, kLightGrey, kIce});
  AddMenuButton(page);
  AddNextButton(page, "Next: giant planets", kGiantsPage);
  return page;
}

}  // namespace demo
