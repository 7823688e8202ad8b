// Compares two PNG pictures pixel for pixel.
//
//   png_compare [--within N] ACTUAL.png EXPECTED.png [DIFF.png]
//
// With --within, a pixel whose red, green and blue are each within N levels of the expected
// ones counts as the same: for a picture filtered by arithmetic that rounds once, compared
// with the exact value rounded.
//
// Exit status 0 when they are the same size with the same pixels, 1 when they differ (said
// on stdout, and DIFF.png written: the actual picture dimmed, with differing pixels in red),
// 2 when a file cannot be read.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/surface.h"
#include "png/png_file.h"

namespace {

using dovra::engine::Surface;

struct Difference {
  long count = 0;
  dovra::engine::Rect box{1 << 30, 1 << 30, -1, -1};
  int firstX = -1, firstY = -1;
};

int g_within = 0;

bool Same(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0}) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d > g_within || d < -g_within) return false;
  }
  return true;
}

Difference Compare(const Surface& actual, const Surface& expected) {
  Difference d;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (Same(actual.at(x, y), expected.at(x, y))) continue;
      if (d.count++ == 0) d.firstX = x, d.firstY = y;
      d.box = {std::min(d.box.left, x), std::min(d.box.top, y), std::max(d.box.right, x + 1),
               std::max(d.box.bottom, y + 1)};
    }
  }
  return d;
}

Surface DiffPicture(const Surface& actual, const Surface& expected) {
  Surface out(actual.width, actual.height);
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const std::uint32_t p = actual.at(x, y);
      out.row(y)[x] = Same(p, expected.at(x, y)) ? (p >> 2) & 0x3F3F3F : 0xFF0000;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--within") {
    g_within = std::atoi(argv[2]);
    argc -= 2;
    argv += 2;
  }
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: png_compare [--within N] ACTUAL.png EXPECTED.png [DIFF.png]\n");
    return 2;
  }
  Surface actual, expected;
  for (auto [path, picture] : {std::pair{argv[1], &actual}, std::pair{argv[2], &expected}}) {
    if (!dovra::ReadPng(path, picture)) {
      std::fprintf(stderr, "png_compare: cannot read %s\n", path);
      return 2;
    }
  }
  if (actual.width != expected.width || actual.height != expected.height) {
    std::printf("size %d x %d, expected %d x %d\n", actual.width, actual.height, expected.width,
                expected.height);
    return 1;
  }
  const Difference d = Compare(actual, expected);
  if (d.count == 0) return 0;
  std::printf(
      "%ld pixels differ within (%d, %d)-(%d, %d); first at (%d, %d): 0x%06X, expected "
      "0x%06X\n",
      d.count, d.box.left, d.box.top, d.box.right, d.box.bottom, d.firstX, d.firstY,
      actual.at(d.firstX, d.firstY), expected.at(d.firstX, d.firstY));
  if (argc == 4 && !dovra::WritePng(DiffPicture(actual, expected), argv[3])) {
    std::fprintf(stderr, "png_compare: cannot write %s\n", argv[3]);
  }
  return 1;
}
