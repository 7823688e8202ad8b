// Pictures like a show's pages: gradients behind filled shapes, with a busy patch, so that an
// RLE8 file has runs of many lengths and some literal stretches, as a drawn page does.
#include "bench/bench_pictures.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "bmp/bmp_writer.h"

namespace dovra::bench {
namespace {

using Pixels = std::vector<std::uint32_t>;  // palette indices or 0x00RRGGBB, top row first
using Palette = std::vector<std::uint32_t>;

struct Circle {
  int x, y, r;
  bool Holds(int px, int py) const { return (px - x) * (px - x) + (py - y) * (py - y) < r * r; }
};
constexpr Circle kCircles[] = {{160, 150, 90}, {430, 120, 60}, {300, 340, 110}};

bool InBusyPatch(int x, int y) {
  return x >= 460 && x < 600 && y >= 300 && y < 440;
}

// A repeatable scramble of a position, for the busy patch.
std::uint32_t Hash(int x, int y) {
  std::uint32_t h = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0xC2B2AE3Du;
  return h ^ (h >> 13);
}

std::uint32_t Rgb(double r, double g, double b) {
  auto c = [](double v) { return std::uint32_t(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

Pixels Fill(const std::function<std::uint32_t(int, int)>& at) {
  Pixels p(std::size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) p[std::size_t(y) * kWidth + x] = at(x, y);
  return p;
}

// ---- The pictures ----------------------------------------------------------------------

// 192 steps from deep blue to orange for the background, then 64 bright spot colours.
Palette Palette256() {
  Palette pal;
  for (int i = 0; i < 192; ++i) {
    double t = i / 191.0;
    pal.push_back(Rgb(20 + 220 * t, 40 + 120 * t, 120 - 60 * t));
  }
  for (int i = 0; i < 64; ++i)
    pal.push_back(Rgb(128 + 127 * std::sin(i * 0.7), 128 + 127 * std::sin(i * 1.3 + 2),
                      128 + 127 * std::sin(i * 2.1 + 4)));
  return pal;
}

std::uint32_t Index8(int x, int y) {
  if (InBusyPatch(x, y)) return 192 + Hash(x, y) % 64;
  for (int i = 0; i < 3; ++i) {
    const Circle& c = kCircles[i];
    if (c.Holds(x, y)) return Circle{c.x, c.y, c.r - 8}.Holds(x, y) ? 200 + 10 * i : 205 + 10 * i;
  }
  if (y >= 20 && y < 40 && x >= 40 && x < 600) return (x / 6) % 2 ? 250 : 251;  // a ruled bar
  int ramp = y * 2 / 5 + x / 24;
  return std::uint32_t(ramp < 191 ? ramp : 191);
}

Palette Palette16() {
  Palette pal;
  for (int i = 0; i < 8; ++i) pal.push_back(Rgb(30 + 25 * i, 60 + 20 * i, 160 - 10 * i));
  for (int i = 0; i < 8; ++i) pal.push_back(Rgb(255 - 20 * i, 80 + 20 * i, 40 + 25 * i));
  return pal;
}

std::uint32_t Index4(int x, int y) {
  if (InBusyPatch(x, y)) return ((x / 4) + (y / 4)) % 2 ? 14 : 15;
  for (int i = 0; i < 3; ++i)
    if (kCircles[i].Holds(x, y)) return 8 + 2 * i + (x / 16 + y / 16) % 2;
  return std::uint32_t((x + y) / 40 % 8);
}

// Black and white, the grey of a gradient made by ordered dithering.
std::uint32_t Index1(int x, int y) {
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  if (kCircles[0].Holds(x, y)) return 1;
  if (kCircles[2].Holds(x, y)) return Circle{300, 340, 100}.Holds(x, y) ? 0 : 1;
  int level = x * 17 / kWidth;  // 0..16
  return level > kBayer[y % 4][x % 4] ? 1 : 0;
}

std::uint32_t Colour24(int x, int y) {
  if (InBusyPatch(x, y)) return Hash(x, y) & 0xFFFFFF;
  for (const Circle& c : kCircles) {
    if (!c.Holds(x, y)) continue;
    double d = std::hypot(x - (c.x - c.r / 3.0), y - (c.y - c.r / 3.0)) / (1.4 * c.r);
    return Rgb(250 * (1 - d), 120 * (1 - d) + 40, 60 + 100 * d);  // a lit ball
  }
  return Rgb(40 + 200.0 * x / kWidth, 60 + 150.0 * y / kHeight, 200 - 120.0 * (x + y) / 1120);
}

// ---- Files -------------------------------------------------------------------------------

bmp::Bytes BmpFile(int bits, std::uint32_t compression, const Palette& pal,
                   const bmp::Bytes& pixelBits) {
  bmp::Header header;
  header.width = kWidth;
  header.height = kHeight;
  header.bitCount = bits;
  header.compression = compression;
  header.clrUsed = std::uint32_t(pal.size());
  header.pelsPerMeter = 2835;
  return bmp::FileBytes(header, pal, pixelBits);
}

bmp::Bytes PackRows(const Pixels& p, int bits) {
  return bmp::PackRows(p, kWidth, kHeight, bits);
}

bmp::Bytes EncodeRle8(const Pixels& p) {
  return bmp::EncodeRle8(std::vector<std::uint8_t>(p.begin(), p.end()), kWidth, kHeight);
}

Pixels Shown(const Pixels& indices, const Palette& pal) {
  Pixels shown(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) shown[i] = pal[indices[i]];
  return shown;
}

}  // namespace

std::string FirstDifference(const Picture& picture, const std::uint32_t* got, int pitch) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t want = picture.pixels[std::size_t(y) * kWidth + x];
      std::uint32_t shown = got[std::size_t(y) * pitch + x] & 0xFFFFFF;
      if (shown == want) continue;
      char text[96];
      std::snprintf(text, sizeof text, "0x%06X at (%d, %d) where the file has 0x%06X",
                    unsigned(shown), x, y, unsigned(want));
      return text;
    }
  }
  return "";
}

std::vector<Picture> MakePictures(const std::string& folder) {
  struct Made {
    std::string kind;
    bmp::Bytes bytes;
    Pixels shown;
  };
  std::vector<Made> made;
  Palette pal2 = {Rgb(20, 30, 70), Rgb(250, 245, 225)};
  Pixels one = Fill(Index1);
  made.push_back({"1bit", BmpFile(1, 0, pal2, PackRows(one, 1)), Shown(one, pal2)});
  Palette pal16 = Palette16();
  Pixels four = Fill(Index4);
  made.push_back({"4bit", BmpFile(4, 0, pal16, PackRows(four, 4)), Shown(four, pal16)});
  Palette pal256 = Palette256();
  Pixels eight = Fill(Index8);
  made.push_back({"8bit", BmpFile(8, 0, pal256, PackRows(eight, 8)), Shown(eight, pal256)});
  made.push_back({"rle8", BmpFile(8, bmp::kRle8, pal256, EncodeRle8(eight)), Shown(eight, pal256)});
  Pixels rgb = Fill(Colour24);
  made.push_back({"24bit", BmpFile(24, 0, {}, PackRows(rgb, 24)), rgb});

  std::vector<Picture> pictures;
  for (Made& m : made) {
    std::string path = folder + "/" + m.kind + ".bmp";
    if (!bmp::WriteFile(path, m.bytes)) return {};
    pictures.push_back({m.kind, path, std::move(m.shown)});
  }
  return pictures;
}

}  // namespace dovra::bench
