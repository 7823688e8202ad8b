// The bodies of the solar system as shaded discs: their surfaces (bands, spots, continents,
// caps), lit from one side, and Saturn with its rings.
#pragma once

#include "demo/canvas.h"

namespace demo {

enum class Body {
  kSun,
  kMercury,
  kVenus,
  kEarth,
  kMars,
  kJupiter,
  kSaturn,
  kUranus,
  kNeptune,
  kMoon
};

// The direction the light comes from, as a unit vector: x right, y down, z towards the viewer.
struct Light {
  double x, y, z;
};
Light LightFrom(double x, double y, double z);
// Light from the left and a little above, as on most pages, where the Sun lies to the left.
Light SunToTheLeft();

// Brightness of a lit sphere's point (u, v): `ambient` on the night side, 1 facing the light.
double Lambert(double u, double v, const Light& light, double ambient);

// The colour of the body's surface at (u, v) of its disc, unlit.
Colour SurfaceColour(Body body, double u, double v);
// The body's surface at (u, v) of its disc, lit by `light`. The Sun shines by itself.
Colour BodyColour(Body body, double u, double v, const Light& light);

// Draws the body as a disc of radius r at (cx, cy); Saturn with its rings, which reach to
// 2.3 times its radius.
void DrawBody(Surface& s, Body body, double cx, double cy, double r, const Light& light,
              bool smooth);

}  // namespace demo
