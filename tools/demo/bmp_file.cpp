#include "demo/bmp_file.h"

#include <cstdint>
#include <fstream>

#include "demo/palette.h"
#include "demo/rle8.h"

namespace demo {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0, kRle8Compression = 1;
// A 256-colour display keeps 20 colours for itself; a table of 236 shows without any of its
// colours being matched to others.
constexpr int kEightBitColours = 236;

void Put(Bytes* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(std::uint8_t(value >> (8 * i)));
}

int BitsOf(BmpKind kind) {
  switch (kind) {
    case BmpKind::kMono:
      return 1;
    case BmpKind::kColours16:
      return 4;
    case BmpKind::kColours256:
    case BmpKind::kRle8:
      return 8;
    case BmpKind::kTrue:
      return 24;
  }
  return 0;
}

std::size_t RowBytes(int width, int bits) {
  return (std::size_t(width) * bits + 31) / 32 * 4;
}

// Indexed rows packed at 1, 4 or 8 bits a pixel, the leftmost pixel in the high bits.
Bytes PackIndexed(const std::vector<std::uint8_t>& indices, int width, int height, int bits) {
  const std::size_t stride = RowBytes(width, bits);
  Bytes out(stride * height, 0);
  const int perByte = 8 / bits;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = out.data() + (height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const int shift = 8 - bits * (x % perByte + 1);
      row[x / perByte] |= std::uint8_t(indices[std::size_t(y) * width + x] << shift);
    }
  }
  return out;
}

Bytes PackTrue(const Surface& s) {
  const std::size_t stride = RowBytes(s.width, 24);
  Bytes out(stride * s.height, 0);
  for (int y = 0; y < s.height; ++y) {
    std::uint8_t* row = out.data() + (s.height - 1 - y) * stride;
    for (int x = 0; x < s.width; ++x) {
      const Colour c = s.at(x, y);
      row[3 * x] = std::uint8_t(Blue(c));
      row[3 * x + 1] = std::uint8_t(Green(c));
      row[3 * x + 2] = std::uint8_t(Red(c));
    }
  }
  return out;
}

// The colour table and the pixel bits for the kind of picture.
bool Encode(const Surface& s, BmpKind kind, const std::vector<Colour>& palette,
            std::vector<Colour>* table, Bytes* bits, std::string* error) {
  if (kind == BmpKind::kTrue) {
    *bits = PackTrue(s);
    return true;
  }
  std::vector<std::uint8_t> indices;
  if (kind == BmpKind::kMono || kind == BmpKind::kColours16) {
    const std::size_t entries = std::size_t(1) << BitsOf(kind);
    if (palette.size() > entries) {
      *error = "the palette has more colours than the picture's bits can name";
      return false;
    }
    if (!IndexExactly(s, palette, &indices, error)) return false;
    *table = palette;
    table->resize(entries, 0);
  } else {
    *table = ChoosePalette(s, palette, kEightBitColours);
    indices = IndexNearest(s, *table);
  }
  *bits = kind == BmpKind::kRle8 ? EncodeRle8(indices, s.width, s.height)
                                 : PackIndexed(indices, s.width, s.height, BitsOf(kind));
  return true;
}

Bytes FileBytes(const Surface& s, BmpKind kind, const std::vector<Colour>& table,
                const Bytes& bits) {
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 4 * std::uint32_t(table.size());
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put(&out, offset + std::uint32_t(bits.size()), 4);
  Put(&out, 0, 4);  // reserved
  Put(&out, offset, 4);

  Put(&out, kInfoHeaderSize, 4);
  Put(&out, std::uint32_t(s.width), 4);
  Put(&out, std::uint32_t(s.height), 4);  // positive: bottom row first
  Put(&out, 1, 2);
  Put(&out, std::uint32_t(BitsOf(kind)), 2);
  Put(&out, kind == BmpKind::kRle8 ? kRle8Compression : kRgb, 4);
  Put(&out, std::uint32_t(bits.size()), 4);
  Put(&out, 0, 4);  // no preferred resolution
  Put(&out, 0, 4);
  // An 8-bit table holds only the colours chosen; smaller tables are full.
  const bool partial = BitsOf(kind) == 8;
  Put(&out, partial ? std::uint32_t(table.size()) : 0, 4);
  Put(&out, 0, 4);  // every colour matters

  for (Colour c : table) Put(&out, c, 4);  // blue, green, red, reserved
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

}  // namespace

const char* BmpKindName(BmpKind kind) {
  switch (kind) {
    case BmpKind::kMono:
      return "1 bit";
    case BmpKind::kColours16:
      return "4 bits";
    case BmpKind::kColours256:
      return "8 bits";
    case BmpKind::kRle8:
      return "8 bits RLE";
    case BmpKind::kTrue:
      return "24 bits";
  }
  return "?";
}

bool WriteBmp(const std::string& path, const Surface& s, BmpKind kind,
              const std::vector<Colour>& palette, BmpFacts* facts, std::string* error) {
  std::vector<Colour> table;
  Bytes bits;
  if (!Encode(s, kind, palette, &table, &bits, error)) return false;
  const Bytes file = FileBytes(s, kind, table, bits);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  out.close();
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  facts->fileBytes = file.size();
  facts->table = table;
  return true;
}

}  // namespace demo
