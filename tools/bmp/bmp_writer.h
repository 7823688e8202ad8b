// Writing BMP files, for the tests, the benchmark and the demo tool: one place that knows the
// layout (file header, bitmap header, colour table, pixel bits), so that every picture made
// for this project is laid out alike. The player only reads BMP files and never links this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dovra::bmp {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kRgb = 0;   // BI_RGB
inline constexpr std::uint32_t kRle8 = 1;  // BI_RLE8

struct Header {
  int width = 1;
  int height = 1;  // positive: bottom row first
  int bitCount = 8;
  std::uint32_t compression = kRgb;
  bool core = false;               // BITMAPCOREHEADER (12 bytes) instead of BITMAPINFOHEADER (40)
  std::uint32_t clrUsed = 0;       // info header only
  std::uint32_t pelsPerMeter = 0;  // both resolutions; 0 names none
  // A size field other than the layout's own (108 names a V4 header, which readers of the
  // old forms take as a core one): written over the layout, which is padded with zeros to it.
  std::uint32_t sizeField = 0;
};

// Bytes in a stored row of `width` pixels: whole 32-bit words.
std::size_t RowBytes(int width, int bitCount);

// Packs pixels given top row first (colour indices, or 0x00RRGGBB at 24 bits) into rows
// stored bottom row first, the leftmost pixel in the high bits, each row padded to a word.
Bytes PackRows(const std::vector<std::uint32_t>& pixels, int width, int height, int bitCount);

// BI_RLE8 of indices given top row first, stored bottom row first: runs of three or more
// equal pixels as encoded runs, the stretches between them as absolute runs (padded to a
// word; shorter than three as one-pixel runs), each row closed by an end of line and the
// picture by an end of bitmap.
Bytes EncodeRle8(const std::vector<std::uint8_t>& indices, int width, int height);

// The DIB: the bitmap header, the colour table (0x00RRGGBB each, written as RGBQUADs, or as
// RGBTRIPLEs behind a core header) and the bits.
Bytes DibBytes(const Header& header, const std::vector<std::uint32_t>& table, const Bytes& bits);

// The whole file: the 14-byte file header, then the DIB with the bits right behind the table.
Bytes FileBytes(const Header& header, const std::vector<std::uint32_t>& table, const Bytes& bits);

// Writes bytes to a file; false when it can't.
bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace dovra::bmp
