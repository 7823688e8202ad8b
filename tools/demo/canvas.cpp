#include "demo/canvas.h"

#include <algorithm>
#include <cmath>

namespace demo {
namespace {

unsigned Channel(double v) {
  return unsigned(std::clamp(std::lround(v), 0L, 255L));
}

bool Inside(const Surface& s, int x, int y) {
  return x >= 0 && y >= 0 && x < s.width && y < s.height;
}

// The pixel rows and columns that a shape of radius (rx, ry) around (cx, cy) may touch,
// with a margin for smooth edges and line widths.
Rect BoundsAround(const Surface& s, double cx, double cy, double rx, double ry, double margin) {
  Rect r{int(std::floor(cx - rx - margin)), int(std::floor(cy - ry - margin)),
         int(std::ceil(cx + rx + margin)) + 1, int(std::ceil(cy + ry + margin)) + 1};
  return dovra::engine::Intersect(r, s.bounds());
}

// How much of a pixel a shape covers whose edge lies `distance` pixels outside the pixel's
// centre (negative: inside).
double Coverage(double distance, bool smooth) {
  if (!smooth) return distance <= 0 ? 1.0 : 0.0;
  return std::clamp(0.5 - distance, 0.0, 1.0);
}

double Fade(double t) {
  return t * t * (3 - 2 * t);
}

std::uint32_t Hash(std::int64_t x, std::int64_t y, std::int64_t z, std::uint32_t seed) {
  std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^
                    std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
                    std::uint64_t(z) * 0x165667B19E3779F9ull ^ seed;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return std::uint32_t(h);
}

double Corner(std::int64_t x, std::int64_t y, std::int64_t z, std::uint32_t seed) {
  return Hash(x, y, z, seed) / 4294967295.0;
}

// True when `sky` and `s` agree on every pixel within `margin` of (x, y).
bool BareSky(const Surface& s, const Surface& sky, int x, int y, int margin) {
  for (int dy = -margin; dy <= margin; ++dy) {
    for (int dx = -margin; dx <= margin; ++dx) {
      const int px = x + dx, py = y + dy;
      if (!Inside(s, px, py) || s.at(px, py) != sky.at(px, py)) return false;
    }
  }
  return true;
}

}  // namespace

Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto mix = [t](unsigned x, unsigned y) { return Channel(x + (double(y) - x) * t); };
  return Rgb(mix(Red(a), Red(b)), mix(Green(a), Green(b)), mix(Blue(a), Blue(b)));
}

Colour Scale(Colour c, double k) {
  return Rgb(Channel(Red(c) * k), Channel(Green(c) * k), Channel(Blue(c) * k));
}

Colour Add(Colour a, Colour b) {
  return Rgb(std::min(255u, Red(a) + Red(b)), std::min(255u, Green(a) + Green(b)),
             std::min(255u, Blue(a) + Blue(b)));
}

void Blend(Surface& s, int x, int y, Colour c, double alpha) {
  if (!Inside(s, x, y) || alpha <= 0) return;
  std::uint32_t& p = s.row(y)[x];
  p = alpha >= 1 ? c : Mix(p, c, alpha);
}

void Put(Surface& s, int x, int y, Colour c) {
  if (Inside(s, x, y)) s.row(y)[x] = c;
}

void Fill(Surface& s, const Rect& r, Colour c) {
  dovra::engine::FillRect(s, r, c);
}

void VerticalGradient(Surface& s, const Rect& r, Colour top, Colour bottom) {
  const int span = std::max(1, r.height() - 1);
  for (int y = r.top; y < r.bottom; ++y) {
    Fill(s, {r.left, y, r.right, y + 1}, Mix(top, bottom, double(y - r.top) / span));
  }
}

void Frame(Surface& s, const Rect& r, Colour c, int thickness) {
  const int t = thickness;
  Fill(s, {r.left, r.top, r.right, r.top + t}, c);
  Fill(s, {r.left, r.bottom - t, r.right, r.bottom}, c);
  Fill(s, {r.left, r.top + t, r.left + t, r.bottom - t}, c);
  Fill(s, {r.right - t, r.top + t, r.right, r.bottom - t}, c);
}

void Line(Surface& s, int x0, int y0, int x1, int y1, Colour c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Put(s, x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += sx;
    if (twice <= dx) error += dx, y0 += sy;
  }
}

void ShadeDisc(Surface& s, double cx, double cy, double r, const DiscShader& shade, bool smooth) {
  const Rect box = BoundsAround(s, cx, cy, r, r, 1);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double cover = Coverage(std::hypot(dx, dy) - r, smooth);
      if (cover <= 0) continue;
      // Rim pixels whose centre lies just outside are shaded as the nearest point inside.
      const double d = std::max(1.0, std::hypot(dx, dy) / r);
      Blend(s, x, y, shade(dx / r / d, dy / r / d), cover);
    }
  }
}

void FillDisc(Surface& s, double cx, double cy, double r, Colour c, bool smooth) {
  ShadeDisc(
      s, cx, cy, r, [c](double, double) { return c; }, smooth);
}

void StrokeEllipse(Surface& s, double cx, double cy, double rx, double ry, Colour c, double width,
                   bool smooth, const ArcFilter& part) {
  const Rect box = BoundsAround(s, cx, cy, rx, ry, width + 1);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (part && !part(std::atan2(dy * rx, dx * ry))) continue;
      // Distance to the ellipse, to first order: its implicit function over its gradient.
      const double f = dx * dx / (rx * rx) + dy * dy / (ry * ry) - 1;
      const double gradient = 2 * std::hypot(dx / (rx * rx), dy / (ry * ry));
      if (gradient <= 0) continue;
      const double cover = Coverage(std::abs(f / gradient) - width / 2, smooth);
      Blend(s, x, y, c, cover);
    }
  }
}

void FillEllipse(Surface& s, double cx, double cy, double rx, double ry, double turn, Colour c,
                 bool smooth) {
  const double big = std::max(rx, ry), cosT = std::cos(turn), sinT = std::sin(turn);
  const Rect box = BoundsAround(s, cx, cy, big, big, 1);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const double px = x + 0.5 - cx, py = y + 0.5 - cy;
      const double u = px * cosT + py * sinT, v = -px * sinT + py * cosT;
      const double f = u * u / (rx * rx) + v * v / (ry * ry) - 1;
      const double gradient = 2 * std::hypot(u / (rx * rx), v / (ry * ry));
      if (gradient <= 0) {
        Blend(s, x, y, c, 1);
        continue;
      }
      Blend(s, x, y, c, Coverage(f / gradient, smooth));
    }
  }
}

void Glow(Surface& s, double cx, double cy, double r0, double r1, Colour c, double strength) {
  const Rect box = BoundsAround(s, cx, cy, r1, r1, 1);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d >= r1) continue;
      const double t = d <= r0 ? 1.0 : 1.0 - (d - r0) / (r1 - r0);
      s.row(y)[x] = Add(s.row(y)[x], Scale(c, strength * t * t));
    }
  }
}

std::uint32_t Random::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double Noise2(double x, double y, std::uint32_t seed) {
  return Noise3(x, y, 0.0, seed);
}

double Noise3(double x, double y, double z, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const auto ix = std::int64_t(fx), iy = std::int64_t(fy), iz = std::int64_t(fz);
  const double tx = Fade(x - fx), ty = Fade(y - fy), tz = Fade(z - fz);
  auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  auto plane = [&](std::int64_t k) {
    const double top = lerp(Corner(ix, iy, k, seed), Corner(ix + 1, iy, k, seed), tx);
    const double bottom = lerp(Corner(ix, iy + 1, k, seed), Corner(ix + 1, iy + 1, k, seed), tx);
    return lerp(top, bottom, ty);
  };
  return lerp(plane(iz), plane(iz + 1), tz);
}

void Stars(Surface& s, const Surface& sky, const Rect& area, int count, std::uint32_t seed,
           const std::vector<Colour>& shades) {
  if (shades.empty() || area.empty()) return;
  Random random(seed);
  const int levels = int(shades.size());
  for (int i = 0; i < count; ++i) {
    const int x = area.left + random.Below(area.width());
    const int y = area.top + random.Below(area.height());
    // Mostly faint stars, a few bright ones: the level is the smaller of two draws.
    const int level = std::min(random.Below(levels), random.Below(levels));
    const bool cross = level == levels - 1 && random.Below(3) == 0;
    if (!BareSky(s, sky, x, y, 3)) continue;
    Put(s, x, y, shades[level]);
    if (!cross) continue;
    const Colour arm = shades[std::max(0, level - 2)];
    Put(s, x - 1, y, arm), Put(s, x + 1, y, arm), Put(s, x, y - 1, arm), Put(s, x, y + 1, arm);
  }
}

}  // namespace demo
