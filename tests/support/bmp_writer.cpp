#include "support/bmp_writer.h"

#include <fstream>

namespace dovra::test {
namespace {

void Put16(std::string& out, std::uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::uint32_t PatternColour(int i) {
  return (std::uint32_t(i * 37 & 0xFF) << 16) | (std::uint32_t(i * 91 & 0xFF) << 8) |
         std::uint32_t(255 - (i & 0xFF));
}

std::size_t RowBytes(const BmpSpec& spec) {
  return (std::size_t(spec.width) * spec.bitCount + 31) / 32 * 4;
}

void PutHeader(std::string& out, const BmpSpec& spec) {
  if (spec.coreHeader) {
    Put32(out, 12);
    Put16(out, std::uint32_t(spec.width));
    Put16(out, std::uint32_t(spec.height));
    Put16(out, 1);
    Put16(out, std::uint32_t(spec.bitCount));
    return;
  }
  Put32(out, 40);
  Put32(out, std::uint32_t(spec.width));
  Put32(out, std::uint32_t(spec.height));
  Put16(out, 1);
  Put16(out, std::uint32_t(spec.bitCount));
  Put32(out, 0);  // BI_RGB
  Put32(out, std::uint32_t(RowBytes(spec) * spec.height));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, spec.clrUsed);
  Put32(out, 0);
}

void PutColourTable(std::string& out, const BmpSpec& spec) {
  for (int i = 0; i < BmpTableEntries(spec); ++i) {
    std::uint32_t c = i < int(spec.colours.size()) ? spec.colours[i] : PatternColour(i);
    out += char(c & 0xFF);
    out += char((c >> 8) & 0xFF);
    out += char((c >> 16) & 0xFF);
    if (!spec.coreHeader) out += '\0';
  }
}

void PutRows(std::string& out, const BmpSpec& spec) {
  std::size_t rowBytes = RowBytes(spec);
  for (int y = spec.height - 1; y >= 0; --y) {
    std::string row(rowBytes, '\0');
    for (int x = 0; x < spec.width; ++x) {
      std::uint32_t v = spec.pixel ? spec.pixel(x, y) : 0;
      if (spec.bitCount == 24) {
        row[x * 3] = char(v & 0xFF);
        row[x * 3 + 1] = char((v >> 8) & 0xFF);
        row[x * 3 + 2] = char((v >> 16) & 0xFF);
        continue;
      }
      int perByte = 8 / spec.bitCount;
      int shift = 8 - spec.bitCount * (x % perByte + 1);
      std::uint32_t mask = (1u << spec.bitCount) - 1;
      row[x / perByte] = char(std::uint8_t(row[x / perByte]) | ((v & mask) << shift));
    }
    out += row;
  }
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
  std::string dib;
  PutHeader(dib, spec);
  PutColourTable(dib, spec);
  std::uint32_t bitsOffset = std::uint32_t(14 + dib.size());
  PutRows(dib, spec);

  std::string file = "BM";
  Put32(file, std::uint32_t(14 + dib.size()));
  Put32(file, 0);
  Put32(file, bitsOffset);
  return file + dib;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out.flush());
}

bool WriteBmp(const std::string& path, const BmpSpec& spec) {
  return WriteBytes(path, MakeBmp(spec));
}

}  // namespace dovra::test
