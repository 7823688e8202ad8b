// Writes small BMP files for tests: 1, 4, 8 or 24 bits a pixel, with a core or an info
// header, and an optional biClrUsed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dovra::test {

struct BmpSpec {
  int width = 1;
  int height = 1;
  int bitCount = 8;           // 1, 4, 8 or 24
  bool coreHeader = false;    // BITMAPCOREHEADER instead of BITMAPINFOHEADER
  std::uint32_t clrUsed = 0;  // info header only: the number of table entries it names
  // A size field other than the layout's (108 for a V4 header); see bmp::Header.
  std::uint32_t sizeField = 0;
  // Colour table, 0xRRGGBB each. Entries not given are filled with a fixed pattern.
  std::vector<std::uint32_t> colours;
  // The pixel at (x, y), y counted from the top: a colour index, or 0xRRGGBB at 24 bits.
  // Empty: every pixel 0.
  std::function<std::uint32_t(int x, int y)> pixel;
};

// A spec with every pixel 0 and the pattern's colours.
BmpSpec Picture(int width, int height, int bitCount, bool coreHeader = false,
                std::uint32_t clrUsed = 0);

// The number of colour table entries the file carries.
int BmpTableEntries(const BmpSpec& spec);

// The whole file: file header, bitmap header, colour table, bottom-up rows padded to 4 bytes.
std::string MakeBmp(const BmpSpec& spec);

// Writes bytes to a file; false when it can't.
bool WriteBytes(const std::string& path, const std::string& bytes);
bool WriteBmp(const std::string& path, const BmpSpec& spec);

}  // namespace dovra::test
