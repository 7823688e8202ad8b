// The tests' pictures, described by a spec and laid out by the project's BMP writer.
#include "support/bmp_writer.h"

#include "bmp/bmp_writer.h"

namespace dovra::test {
namespace {

std::uint32_t PatternColour(int i) {
  return (std::uint32_t(i * 37 & 0xFF) << 16) | (std::uint32_t(i * 91 & 0xFF) << 8) |
         std::uint32_t(255 - (i & 0xFF));
}

std::vector<std::uint32_t> ColourTable(const BmpSpec& spec) {
  std::vector<std::uint32_t> table;
  for (int i = 0; i < BmpTableEntries(spec); ++i)
    table.push_back(i < int(spec.colours.size()) ? spec.colours[i] : PatternColour(i));
  return table;
}

std::vector<std::uint32_t> PixelsFromTop(const BmpSpec& spec) {
  std::vector<std::uint32_t> pixels(std::size_t(spec.width) * spec.height, 0);
  if (!spec.pixel) return pixels;
  for (int y = 0; y < spec.height; ++y)
    for (int x = 0; x < spec.width; ++x) pixels[std::size_t(y) * spec.width + x] = spec.pixel(x, y);
  return pixels;
}

}  // namespace

BmpSpec Picture(int width, int height, int bitCount, bool coreHeader, std::uint32_t clrUsed) {
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bitCount = bitCount;
  spec.coreHeader = coreHeader;
  spec.clrUsed = clrUsed;
  return spec;
}

int BmpTableEntries(const BmpSpec& spec) {
  if (!spec.coreHeader && spec.clrUsed != 0) return int(spec.clrUsed);
  return spec.bitCount <= 8 ? 1 << spec.bitCount : 0;
}

std::string MakeBmp(const BmpSpec& spec) {
  bmp::Header header;
  header.width = spec.width;
  header.height = spec.height;
  header.bitCount = spec.bitCount;
  header.core = spec.coreHeader;
  header.clrUsed = spec.clrUsed;
  header.pelsPerMeter = 2835;  // 72 dots an inch, as a painting program writes
  header.sizeField = spec.sizeField;
  const bmp::Bytes file =
      bmp::FileBytes(header, ColourTable(spec),
                     bmp::PackRows(PixelsFromTop(spec), spec.width, spec.height, spec.bitCount));
  return std::string(file.begin(), file.end());
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  return bmp::WriteFile(path, bmp::Bytes(bytes.begin(), bytes.end()));
}

bool WriteBmp(const std::string& path, const BmpSpec& spec) {
  return WriteBytes(path, MakeBmp(spec));
}

}  // namespace dovra::test
