// The Sun: a full disc with its darker rim, grainy surface, spots and flaming loops at the
// edge, in 24-bit colour, with its facts to the left.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "demo/lettering.h"
#include "demo/pages.h"
#include "demo/style.h"

namespace demo {
namespace {

constexpr double kCentreX = 462, kCentreY = 240, kRadius = 186;
constexpr double kPi = 3.14159265358979323846;

struct Spot {
  double u, v, radius;
};
constexpr Spot kSpots[] = {{-0.30, -0.22, 0.050}, {-0.22, -0.18, 0.028}, {-0.36, -0.16, 0.020},
                           {0.26, 0.30, 0.040},   {0.33, 0.27, 0.022},   {0.05, 0.12, 0.018}};

// The surface seen through the Sun's gas: bright white-yellow in the middle, deep orange at
// the rim, where the light comes through more of the cooler outer layers.
Colour SurfaceColour(double mu) {
  const Colour rim = Rgb(206, 72, 12), middle = Rgb(255, 164, 40), centre = Rgb(255, 240, 192);
  const double t = std::sqrt(mu);
  return t < 0.55 ? Mix(rim, middle, t / 0.55) : Mix(middle, centre, (t - 0.55) / 0.45);
}

// How dark the spots make the point (u, v): 0 unchanged, 1 the black of a spot's core.
double SpotShade(double u, double v) {
  double shade = 0;
  for (const Spot& spot : kSpots) {
    const double d = std::hypot(u - spot.u, v - spot.v) / spot.radius;
    if (d < 0.55)
      shade = std::max(shade, 0.82);
    else if (d < 1.0)
      shade = std::max(shade, 0.45 * (1.0 - (d - 0.55) / 0.45 * 0.4));
  }
  return shade;
}

Colour ShadeSun(double u, double v) {
  const double mu = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  const double grain = Noise2(u * 70, v * 70, 7) * 0.6 + Noise2(u * 150, v * 150, 8) * 0.4;
  const Colour c = Scale(SurfaceColour(mu), 0.93 + 0.12 * grain);
  return Mix(c, Rgb(70, 20, 6), SpotShade(u, v));
}

// A loop of glowing gas rising from the rim at `angle` (radians, clockwise from the right):
// half an ellipse standing on the rim, ragged along its length. Only the part outside the
// disc shows.
void Prominence(Surface& s, double angle, double size, std::uint32_t seed) {
  const double bx = kCentreX + std::cos(angle) * kRadius, by = kCentreY + std::sin(angle) * kRadius;
  const double tangent = angle + kPi / 2, thickness = size * 0.28;
  const int reach = int(size * 1.6 + thickness);
  const Rect box = dovra::engine::Intersect(
      {int(bx) - reach, int(by) - reach, int(bx) + reach + 1, int(by) + reach + 1}, s.bounds());
  std::vector<double> glow(std::size_t(box.width()) * box.height(), 0.0);
  for (double t = 0; t <= kPi; t += 0.01) {
    // The arch wanders, swells and fades along its length.
    const double wander = (Noise2(t * 2.2, 0.5, seed) - 0.5) * size * 0.5;
    const double a = std::cos(t) * size, b = std::sin(t) * size * 0.75 + wander;
    const double px = bx + a * std::cos(tangent) + b * std::cos(angle);
    const double py = by + a * std::sin(tangent) + b * std::sin(angle);
    const double width = thickness * (0.55 + 0.7 * Noise2(t * 2.6, 1.5, seed));
    const double strength = 0.45 + 0.55 * Noise2(t * 1.8, 2.5, seed);
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        const double d = std::hypot(x + 0.5 - px, y + 0.5 - py) / width;
        double& g = glow[std::size_t(y - box.top) * box.width() + (x - box.left)];
        if (d < 1) g = std::max(g, strength * (1 - d * d));
      }
    }
  }
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (std::hypot(x + 0.5 - kCentreX, y + 0.5 - kCentreY) <= kRadius) continue;
      const double g = glow[std::size_t(y - box.top) * box.width() + (x - box.left)];
      s.row(y)[x] = Add(s.row(y)[x], Scale(Rgb(255, 92, 40), g));
    }
  }
}

// The thin red layer of gas just above the surface, brighter in places.
void Chromosphere(Surface& s) {
  const int reach = int(kRadius) + 5;
  for (int y = int(kCentreY) - reach; y <= int(kCentreY) + reach; ++y) {
    for (int x = int(kCentreX) - reach; x <= int(kCentreX) + reach; ++x) {
      if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
      const double dx = x + 0.5 - kCentreX, dy = y + 0.5 - kCentreY;
      const double height = std::hypot(dx, dy) - kRadius;
      if (height <= 0 || height >= 4) continue;
      const double flicker = 0.5 + 0.5 * Noise2(std::atan2(dy, dx) * 40, 0, 9);
      s.row(y)[x] = Add(s.row(y)[x], Scale(Rgb(255, 80, 30), (1 - height / 4) * flicker));
    }
  }
}

void DrawSun(Surface& s) {
  Glow(s, kCentreX, kCentreY, kRadius, kRadius * 1.55, Rgb(255, 140, 40), 0.5);
  Glow(s, kCentreX, kCentreY, kRadius, kRadius * 1.12, Rgb(255, 170, 80), 0.45);
  Prominence(s, kPi * 1.17, 24, 21);
  Prominence(s, kPi * 1.8, 17, 22);
  Prominence(s, kPi * 0.6, 12, 23);
  ShadeDisc(s, kCentreX, kCentreY, kRadius, ShadeSun, true);
  Chromosphere(s);
}

void DrawFacts(Surface& s) {
  int y = kContentTop + 4;
  for (const char* line : {"Our star: a glowing ball", "of hydrogen and helium."}) {
    Text(s, kMargin, y, line, kBodyText);
    y += LineHeight() + 2;
  }
  y += 14;
  const char* facts[][2] = {{"Width", "1,392,000 km: 109 Earths"},
                            {"Surface",
                             "5,500 \xB0"
                             "C"},
                            {"Centre",
                             "15 million \xB0"
                             "C"},
                            {"Its light reaches us in", "8 minutes 20 seconds"},
                            {"Its share of all the mass", "in the solar system: 99.8 %"}};
  for (const auto& fact : facts) {
    Text(s, kMargin, y, fact[0], kGold);
    Text(s, kMargin, y + LineHeight() + 1, fact[1], kBodyText);
    y += 2 * LineHeight() + 12;
  }
}

// A dot the size Earth would have beside this Sun, with its label.
void DrawEarthToScale(Surface& s) {
  const double r = kRadius / 109;
  const int x = 258, y = 402;
  FillDisc(s, x, y, std::max(r, 1.6), Rgb(90, 160, 255), true);
  TextRight(s, x - 8, y - LineHeight() / 2, "Earth, to scale", kSoftText);
}

}  // namespace

PageArt DrawSunPage() {
  PageArt page;
  page.picture = Surface(kWindowWidth, kWindowHeight);
  Surface& s = page.picture;
  VerticalGradient(s, s.bounds(), Rgb(2, 3, 12), Rgb(12, 16, 40));
  const Surface sky = s;
  DrawSun(s);
  DrawHeader(s, "The Sun", "The star at the centre of it all", true, 250);
  DrawFacts(s);
  DrawEarthToScale(s);
  Stars(s, sky, s.bounds(), 420, 11, StarShades());
  AddMenuButton(page);
  AddNextButton(page, "Next: inner planets", kInnerPage);
  return page;
}

}  // namespace demo
