// Drawing the demo's pictures: colours, gradients, discs, ellipses, lines and stars on an
// engine surface. Shapes can be drawn with smooth (blended) edges for the pictures that keep
// many colours, or with hard edges for the ones that have only 2 or 16.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/surface.h"

namespace demo {

using dovra::engine::Rect;
using dovra::engine::Surface;
using Colour = std::uint32_t;  // 0x00RRGGBB, as on a surface

constexpr Colour Rgb(unsigned r, unsigned g, unsigned b) {
  return dovra::engine::Pixel(r, g, b);
}
inline unsigned Red(Colour c) {
  return (c >> 16) & 0xFF;
}
inline unsigned Green(Colour c) {
  return (c >> 8) & 0xFF;
}
inline unsigned Blue(Colour c) {
  return c & 0xFF;
}

// `a` at t = 0, `b` at t = 1; t is held to [0, 1].
Colour Mix(Colour a, Colour b, double t);
// Every channel times k, held to 0..255.
Colour Scale(Colour c, double k);
// Channel-wise sum, held to 255: light added to what is there.
Colour Add(Colour a, Colour b);

// Lays `c` over the pixel at (x, y) with opacity `alpha`; nothing outside the surface.
void Blend(Surface& s, int x, int y, Colour c, double alpha);
void Put(Surface& s, int x, int y, Colour c);

void Fill(Surface& s, const Rect& r, Colour c);
void VerticalGradient(Surface& s, const Rect& r, Colour top, Colour bottom);
// A frame `thickness` pixels wide just inside r.
void Frame(Surface& s, const Rect& r, Colour c, int thickness = 1);
// A one-pixel line from (x0, y0) to (x1, y1), both ends drawn.
void Line(Surface& s, int x0, int y0, int x1, int y1, Colour c);

// The colour of a disc's point (u, v), each in [-1, 1] from the centre to the rim, v downwards.
using DiscShader = std::function<Colour(double u, double v)>;
// Shades every pixel whose centre lies in the disc. With `smooth`, rim pixels are blended by
// how much of them the disc covers; without, the rim is hard.
void ShadeDisc(Surface& s, double cx, double cy, double r, const DiscShader& shade, bool smooth);
void FillDisc(Surface& s, double cx, double cy, double r, Colour c, bool smooth);

// Which part of an ellipse to draw: angle in radians, 0 to the right, growing clockwise on
// screen. Empty: the whole ellipse.
using ArcFilter = std::function<bool(double angle)>;
// An ellipse line `width` pixels wide along the ellipse with radii rx, ry.
void StrokeEllipse(Surface& s, double cx, double cy, double rx, double ry, Colour c, double width,
                   bool smooth, const ArcFilter& part = {});
// A filled ellipse turned by `turn` radians.
void FillEllipse(Surface& s, double cx, double cy, double rx, double ry, double turn, Colour c,
                 bool smooth);

// Light spread around (cx, cy): full strength up to r0, falling to nothing at r1, added to
// what is there.
void Glow(Surface& s, double cx, double cy, double r0, double r1, Colour c, double strength);

// Repeatable pseudo-random numbers, the same on every run, so that the pictures come out
// byte for byte the same each time they are made.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 1) {}
  std::uint32_t Next();
  double Unit() { return Next() / 4294967296.0; }  // [0, 1)
  int Below(int n) { return int(Unit() * n); }

 private:
  std::uint32_t state_;
};

// Smooth noise in [0, 1] over the plane and over space, repeatable for a given seed.
double Noise2(double x, double y, std::uint32_t seed);
double Noise3(double x, double y, double z, std::uint32_t seed);

// Scatters `count` stars over `area`, each drawn only where the picture still shows the bare
// sky `sky` within a few pixels, so that no star touches text, planets or buttons. Stars take
// their colours from `shades`, dimmest first; the brightest few get a small cross.
void Stars(Surface& s, const Surface& sky, const Rect& area, int count, std::uint32_t seed,
           const std::vector<Colour>& shades);

}  // namespace demo
