// The show the soak test runs: good pictures of every bit depth and header kind, missing and
// broken pictures, and hotspots that lead wherever a hand-written script can lead: off the
// table, below it, to the end of the show; some overlap, some are inside out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/bmp_writer.h"
#include "support/scratch_dir.h"

namespace dovra::test::soak {

struct ShowFile {
  std::string name;
  std::string bytes;
};

inline void Patch32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  std::string field;
  for (int i = 0; i < 4; ++i) field += char((value >> (8 * i)) & 0xFF);
  bytes.replace(offset, field.size(), field);
}

// Offsets in the file of the info header's fields.
enum : std::size_t {
  kSize = 14,
  kWidth = 18,
  kHeight = 22,
  kBitCount = 28,
  kCompression = 30,
  kClrUsed = 46
};

inline std::string Good(int width, int height, int bitCount, bool core = false,
                        std::uint32_t clrUsed = 0) {
  BmpSpec spec = Picture(width, height, bitCount, core, clrUsed);
  int colours = bitCount == 24 ? 0xFFFFFF : (clrUsed ? int(clrUsed) : 1 << bitCount);
  spec.pixel = [colours, bitCount](int x, int y) {
    std::uint32_t v = std::uint32_t(x / 8 + y / 8);
    return bitCount == 24 ? (v * 0x10305u) & 0xFFFFFF : v % std::uint32_t(colours);
  };
  return MakeBmp(spec);
}

inline std::string WithField(std::string bytes, std::size_t offset, std::uint32_t value) {
  Patch32(bytes, offset, value);
  return bytes;
}

inline std::vector<ShowFile> Pictures() {
  const std::string eight = Good(640, 480, 8, false, 16);
  const std::string small = Good(32, 24, 8);
  std::string rle = WithField(small, kCompression, 1);  // RLE8 over bytes that aren't RLE
  for (std::size_t i = 54 + 256 * 4; i < rle.size(); ++i) rle[i] = char(i * 131 % 7);
  return {
      {"one.bmp", Good(64, 48, 1, true)},
      {"four.bmp", Good(120, 90, 4)},
      {"eight.bmp", eight},
      {"true.bmp", Good(200, 150, 24)},
      {"core8.bmp", Good(100, 100, 8, true)},
      {"cut.bmp", eight.substr(0, eight.size() / 2)},
      {"cuthead.bmp", small.substr(0, 20)},
      {"magic.bmp", "MB" + small.substr(2)},
      {"empty.bmp", ""},
      {"huge.bmp", WithField(WithField(small, kWidth, 0x7FFFFFFF), kHeight, 0x7FFFFFFF)},
      {"negative.bmp",
       WithField(WithField(small, kWidth, std::uint32_t(-5)), kHeight, std::uint32_t(-480))},
      {"colours.bmp", WithField(small, kClrUsed, 0xFFFFFFFF)},
      {"bits.bmp", WithField(small, kBitCount, 3)},
      {"headsize.bmp", WithField(small, kSize, 0xFFFF)},
      {"rle.bmp", rle},
  };
}

// What the pages show, in turn: mostly good pictures, between them the bad and the missing
// (the last one is cut to "averylongnam" by the script's 12 characters).
inline const std::vector<std::string>& PageFiles() {
  static const std::vector<std::string> files = {
      "one.bmp",      "eight.bmp",    "four.bmp",         "cut.bmp",     "true.bmp",    "core8.bmp",
      "gone.bmp",     "eight.bmp",    "magic.bmp",        "four.bmp",    "huge.bmp",    "true.bmp",
      "empty.bmp",    "negative.bmp", "one.bmp",          "colours.bmp", "cuthead.bmp", "bits.bmp",
      "headsize.bmp", "rle.bmp",      "averylongname.bmp"};
  return files;
}

// Page n's line. Each page has, in its list's order: a quarter of the screen to the next page
// (a gap in the table makes that an empty page); an overlapping middle to a number off the
// table or below it; an inside-out hotspot no click can hit; a small corner that ends the
// show on every third page; and the whole screen to a page further on. Every fifth page ends
// its list early with a hotspot whose left and right are the same.
inline std::string PageLine(int n) {
  static const int kOddTargets[] = {50, 60, 999, 32767, -1, -2, -32768, 49};
  static const int kPlaces[][2] = {{0, 0},    {20, 10},    {-30, -20}, {600, 400},
                                   {100, 50}, {-32768, 0}, {0, 32767}};
  const auto& files = PageFiles();
  std::string line = "page " + std::to_string(n) + " " + files[n % files.size()] + " " +
                     std::to_string(kPlaces[n % 7][0]) + " " + std::to_string(kPlaces[n % 7][1]);
  auto spot = [&line](int left, int top, int right, int bottom, int target) {
    line += " " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) +
            "," + std::to_string(bottom) + "," + std::to_string(target);
  };
  spot(0, 0, 320, 240, n + 1);
  spot(160, 120, 480, 360, kOddTargets[n % 8]);
  if (n % 5 == 4) {
    spot(7, 0, 7, 100, 0);
    return line + "\r\n";
  }
  spot(500, 400, 300, 200, 0);
  spot(610, 450, 630, 470, n % 3 == 0 ? 1000 : (n + 5) % 30);
  spot(0, 0, 640, 480, n * 7 % 31);
  return line + "\r\n";
}

// Pages 0 to 29 but 12 and 21, page 49, and lines the reading passes over. (A line that stops
// the reading would be reported on standard error at every title: noise in a long run.)
inline std::string Script() {
  std::string script;
  for (int n = 0; n < 30; ++n) {
    if (n != 12 && n != 21) script += PageLine(n);
    if (n == 10) script += "\r\nPAGE 60 far.bmp 0 0\r\npage -3 below.bmp 0 0\r\n";
  }
  return script + PageLine(49);
}

inline void WriteShow(const ScratchDir& dir) {
  dir.Write("dovra.ini", Script());
  for (const ShowFile& file : Pictures()) dir.Write(file.name, file.bytes);
}

}  // namespace dovra::test::soak
