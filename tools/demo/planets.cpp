#include "demo/planets.h"

#include <algorithm>
#include <cmath>

#include "demo/earth_map.h"

namespace demo {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;

// A point of a sphere's surface: its direction, latitude and longitude (degrees), seen with
// the pole tipped `tilt` radians towards the viewer.
struct SpherePoint {
  double x, y, z;
  double lat, lon;
};

SpherePoint OnSphere(double u, double v, double tilt) {
  SpherePoint p{u, v, std::sqrt(std::max(0.0, 1 - u * u - v * v)), 0, 0};
  const double poleDot = -p.y * std::cos(tilt) + p.z * std::sin(tilt);
  const double frontDot = p.y * std::sin(tilt) + p.z * std::cos(tilt);
  p.lat = std::asin(std::clamp(poleDot, -1.0, 1.0)) / kDegree;
  p.lon = std::atan2(p.x, frontDot) / kDegree;
  return p;
}

double Smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Inside an oval spot centred on (lat, lon) with half-sizes in degrees: 0 at its rim and
// outside, rising to 1 in the middle.
double SpotWeight(const SpherePoint& p, double lat, double lon, double halfLat, double halfLon) {
  const double d = std::hypot((p.lat - lat) / halfLat, (p.lon - lon) / halfLon);
  return 1 - Smoothstep(0.6, 1.0, d);
}

struct Band {
  double fromLat;  // the band runs from here down to the next band's start
  Colour colour;
};

// The colour of banded clouds at latitude `lat`, blended across `soft` degrees at each edge.
Colour Bands(const Band* bands, int count, double lat, double soft) {
  Colour c = bands[0].colour;
  for (int i = 1; i < count; ++i)
    c = Mix(c, bands[i].colour, Smoothstep(soft, -soft, lat - bands[i].fromLat));
  return c;
}

Colour Mercury(const SpherePoint& p) {
  const double m =
      Noise3(p.x * 5, p.y * 5, p.z * 5, 41) * 0.6 + Noise3(p.x * 14, p.y * 14, p.z * 14, 42) * 0.4;
  return Mix(Rgb(104, 98, 92), Rgb(196, 186, 174), m);
}

Colour Venus(const SpherePoint& p) {
  const double swirl = Noise3(p.x * 2.5, p.y * 2.5, p.z * 2.5, 43);
  const double t = 0.5 + 0.5 * std::sin(p.lat * 0.12 + swirl * 5);
  return Mix(Rgb(222, 190, 128), Rgb(246, 228, 184), 0.3 + 0.6 * t);
}

Colour Earth(double u, double v) {
  double lat, lon;
  if (!GlobePoint(std::clamp(u, -1.0, 1.0), std::clamp(v, -1.0, 1.0), 18, 14, &lat, &lon))
    return Rgb(28, 78, 170);
  Colour ground = Rgb(28, 78, 170);
  switch (GroundAt(lat, lon)) {
    case Ground::kOcean:
      ground = Rgb(28, 78, 170);
      break;
    case Ground::kLand:
      ground = Rgb(86, 142, 64);
      break;
    case Ground::kForest:
      ground = Rgb(44, 108, 50);
      break;
    case Ground::kDesert:
      ground = Rgb(214, 186, 124);
      break;
    case Ground::kIce:
      ground = Rgb(240, 244, 250);
      break;
  }
  // Clouds drawn out along the winds, which blow east and west.
  const double cloud = Noise3(lon * 0.05, lat * 0.2, 0.5, 44) * 0.65 +
                       Noise3(lon * 0.16, lat * 0.55, 1.5, 51) * 0.35;
  return Mix(ground, Rgb(246, 248, 252), Smoothstep(0.6, 0.74, cloud) * 0.8);
}

Colour Mars(const SpherePoint& p) {
  const double dark = Noise3(p.x * 3, p.y * 3, p.z * 3, 45);
  const Colour c = Mix(Rgb(198, 100, 54), Rgb(118, 60, 38), Smoothstep(0.5, 0.65, dark));
  return Mix(c, Rgb(246, 240, 234), Smoothstep(70, 74, p.lat + Noise2(p.lon * 0.1, 0, 46) * 6));
}

Colour Jupiter(const SpherePoint& p) {
  static const Band bands[] = {
      {90, Rgb(170, 150, 126)},  {48, Rgb(222, 204, 176)},  {42, Rgb(194, 150, 110)},
      {36, Rgb(230, 214, 188)},  {28, Rgb(238, 226, 202)},  {20, Rgb(178, 114, 76)},
      {8, Rgb(240, 226, 198)},   {-8, Rgb(186, 126, 86)},   {-20, Rgb(238, 226, 204)},
      {-30, Rgb(198, 156, 118)}, {-36, Rgb(226, 208, 180)}, {-48, Rgb(172, 152, 128)}};
  const double wave =
      std::sin(p.lon * 0.09 + p.lat * 0.3) * Noise2(p.lon * 0.05, p.lat * 0.2, 47) * 2.5;
  const Colour cloud = Scale(Bands(bands, 12, p.lat + wave, 1.2),
                             0.94 + 0.1 * Noise2(p.lon * 0.12, p.lat * 0.5, 48));
  const double spot = SpotWeight(p, -22, -22, 5.5, 11);
  const double rim = SpotWeight(p, -22, -22, 7, 14) - spot;
  return Mix(Mix(cloud, Rgb(230, 176, 138), rim), Rgb(198, 96, 62), spot);
}

Colour Saturn(const SpherePoint& p) {
  static const Band bands[] = {{90, Rgb(186, 172, 138)},  {52, Rgb(212, 190, 142)},
                               {36, Rgb(226, 204, 154)},  {20, Rgb(206, 178, 124)},
                               {10, Rgb(234, 214, 164)},  {-12, Rgb(214, 188, 136)},
                               {-30, Rgb(226, 206, 158)}, {-52, Rgb(196, 178, 140)}};
  return Bands(bands, 8, p.lat, 3);
}

Colour Uranus(const SpherePoint& p) {
  return Mix(Rgb(166, 218, 226), Rgb(206, 238, 240), std::abs(p.lat) / 90 * 0.5);
}

Colour Neptune(const SpherePoint& p) {
  Colour c = Mix(Rgb(62, 104, 224), Rgb(46, 80, 196), SpotWeight(p, -25, 0, 6, 200));
  c = Mix(c, Rgb(28, 46, 138), SpotWeight(p, -18, 18, 5, 10));
  c = Mix(c, Rgb(226, 234, 252), SpotWeight(p, -27, 30, 1.6, 12) * 0.9);
  return Mix(c, Rgb(226, 234, 252), SpotWeight(p, 32, -20, 1.4, 16) * 0.8);
}

// The dark seas of the Moon's near side, as we see it at full moon: centre and half-sizes on
// the disc.
struct Mare {
  double u, v, halfU, halfV;
};
constexpr Mare kMaria[] = {
    {-0.56, 0.00, 0.28, 0.44},   // Ocean of Storms
    {-0.24, -0.42, 0.24, 0.19},  // Sea of Rains
    {0.20, -0.36, 0.16, 0.15},   // Sea of Serenity
    {0.38, -0.08, 0.20, 0.17},   // Sea of Tranquillity
    {0.72, -0.30, 0.09, 0.08},   // Sea of Crises
    {0.58, 0.14, 0.10, 0.15},    // Sea of Fertility
    {0.34, 0.30, 0.08, 0.07},    // Sea of Nectar
    {-0.14, 0.34, 0.16, 0.12},   // Sea of Clouds
    {-0.46, 0.36, 0.09, 0.08},   // Sea of Moisture
    {0.00, -0.70, 0.34, 0.06},   // Sea of Cold
};

Colour Moon(const SpherePoint& p) {
  double sea = 0;
  const double ragged = (Noise3(p.x * 6, p.y * 6, p.z * 6, 49) - 0.5) * 0.5;
  for (const Mare& m : kMaria) {
    const double d = std::hypot((p.x - m.u) / m.halfU, (p.y - m.v) / m.halfV) + ragged;
    sea = std::max(sea, 1 - Smoothstep(0.85, 1.05, d));
  }
  const double grit = Noise3(p.x * 16, p.y * 16, p.z * 16, 50);
  return Scale(Mix(Rgb(184, 182, 178), Rgb(108, 106, 104), sea), 0.92 + 0.14 * grit);
}

Colour Sun(double u, double v) {
  const double mu = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  return Mix(Rgb(232, 112, 24), Rgb(255, 242, 196), std::sqrt(mu));
}

// ---- Saturn's rings ----

constexpr double kRingOpening = 0.42;  // radians the rings are tipped towards us
constexpr double kSaturnTurn = -0.16;  // radians the whole planet is turned on the page

struct RingZone {
  double from, to;  // planet radii from the centre
  Colour inner, outer;
  double opacity;
};

// From the faint C ring through the bright B ring, the Cassini division and the A ring with
// its narrow gap.
constexpr RingZone kRingZones[] = {
    {1.24, 1.52, Rgb(140, 124, 98), Rgb(160, 140, 110), 0.3},
    {1.52, 1.95, Rgb(212, 190, 146), Rgb(238, 220, 178), 0.93},
    {1.95, 2.02, Rgb(120, 110, 90), Rgb(120, 110, 90), 0.12},
    {2.02, 2.205, Rgb(210, 190, 148), Rgb(200, 180, 140), 0.8},
    {2.205, 2.225, Rgb(170, 152, 118), Rgb(170, 152, 118), 0.35},
    {2.225, 2.27, Rgb(200, 180, 140), Rgb(196, 176, 136), 0.8},
};

// The rings' opacity and colour at `rho` planet radii from the centre.
double RingAt(double rho, Colour* c) {
  for (const RingZone& zone : kRingZones) {
    if (rho >= zone.from && rho < zone.to) {
      *c = Mix(zone.inner, zone.outer, (rho - zone.from) / (zone.to - zone.from));
      return zone.opacity;
    }
  }
  return 0;
}

// Draws the half of the rings in front of the planet (`front`) or behind it, with each
// pixel sampled 3 x 3 times so that the thin edges stay smooth.
void DrawRings(Surface& s, double cx, double cy, double r, bool front) {
  const double reach = 2.3 * r, cosT = std::cos(kSaturnTurn), sinT = std::sin(kSaturnTurn);
  const Rect box = dovra::engine::Intersect(
      {int(cx - reach) - 1, int(cy - reach) - 1, int(cx + reach) + 2, int(cy + reach) + 2},
      s.bounds());
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      double alpha = 0, red = 0, green = 0, blue = 0;
      for (int k = 0; k < 9; ++k) {
        const double dx = x + (k % 3 + 0.5) / 3 - cx, dy = y + (k / 3 + 0.5) / 3 - cy;
        const double px = dx * cosT + dy * sinT, py = -dx * sinT + dy * cosT;
        if ((py >= 0) != front) continue;
        Colour c = 0;
        const double a = RingAt(std::hypot(px, py / std::sin(kRingOpening)) / r, &c) / 9;
        alpha += a, red += Red(c) * a, green += Green(c) * a, blue += Blue(c) * a;
      }
      if (alpha <= 0) continue;
      Blend(s, x, y, Rgb(unsigned(red / alpha), unsigned(green / alpha), unsigned(blue / alpha)),
            alpha);
    }
  }
}

double TiltOf(Body body) {
  if (body == Body::kSaturn) return kRingOpening;
  return body == Body::kJupiter || body == Body::kUranus || body == Body::kNeptune ? 0.06 : 0.2;
}

}  // namespace

Light LightFrom(double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  return {x / length, y / length, z / length};
}

Light SunToTheLeft() {
  return LightFrom(-0.85, -0.25, 0.5);
}

double Lambert(double u, double v, const Light& light, double ambient) {
  const double z = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  const double d = u * light.x + v * light.y + z * light.z;
  return ambient + (1 - ambient) * std::pow(std::clamp((d + 0.08) / 1.08, 0.0, 1.0), 0.8);
}

Colour SurfaceColour(Body body, double u, double v) {
  if (body == Body::kSun) return Sun(u, v);
  // Saturn's bands follow its turned rings; the others sit straight on the page.
  double bu = u, bv = v;
  if (body == Body::kSaturn) {
    bu = u * std::cos(kSaturnTurn) + v * std::sin(kSaturnTurn);
    bv = -u * std::sin(kSaturnTurn) + v * std::cos(kSaturnTurn);
  }
  const SpherePoint p = OnSphere(bu, bv, TiltOf(body));
  switch (body) {
    case Body::kMercury:
      return Mercury(p);
    case Body::kVenus:
      return Venus(p);
    case Body::kEarth:
      return Earth(u, v);
    case Body::kMars:
      return Mars(p);
    case Body::kJupiter:
      return Jupiter(p);
    case Body::kSaturn:
      return Saturn(p);
    case Body::kUranus:
      return Uranus(p);
    case Body::kNeptune:
      return Neptune(p);
    case Body::kMoon:
      return Moon(p);
    case Body::kSun:
      break;
  }
  return 0;
}

Colour BodyColour(Body body, double u, double v, const Light& light) {
  const Colour c = SurfaceColour(body, u, v);
  if (body == Body::kSun) return c;
  // Thick atmospheres darken towards the rim.
  const bool gas = body == Body::kJupiter || body == Body::kSaturn || body == Body::kUranus ||
                   body == Body::kNeptune;
  const double z = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  const double rim = gas ? 0.72 + 0.28 * std::sqrt(z) : 1.0;
  return Scale(c, Lambert(u, v, light, 0.05) * rim);
}

void DrawBody(Surface& s, Body body, double cx, double cy, double r, const Light& light,
              bool smooth) {
  const auto shade = [&](double u, double v) { return BodyColour(body, u, v, light); };
  if (body != Body::kSaturn) {
    ShadeDisc(s, cx, cy, r, shade, smooth);
    return;
  }
  DrawRings(s, cx, cy, r, false);
  ShadeDisc(s, cx, cy, r, shade, smooth);
  DrawRings(s, cx, cy, r, true);
}

}  // namespace demo
