// The demo's pictures as BMP files: the colour table and bits chosen for each kind, laid
// out by the project's BMP writer.
#include "demo/bmp_file.h"

#include <cstdint>

#include "bmp/bmp_writer.h"
#include "demo/palette.h"

namespace demo {
namespace {

using dovra::bmp::Bytes;

// A 256-colour display keeps 20 colours for itself; a table of 236 shows without any of its
// colours being matched to others.
constexpr int kEightBitColours = 236;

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

// The colour table and the pixel bits for the kind of picture.
bool Encode(const Surface& s, BmpKind kind, const std::vector<Colour>& palette,
            std::vector<Colour>* table, Bytes* bits, std::string* error) {
  if (kind == BmpKind::kTrue) {
    *bits = dovra::bmp::PackRows(s.pixels, s.width, s.height, 24);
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
  *bits = kind == BmpKind::kRle8
              ? dovra::bmp::EncodeRle8(indices, s.width, s.height)
              : dovra::bmp::PackRows(std::vector<std::uint32_t>(indices.begin(), indices.end()),
                                     s.width, s.height, BitsOf(kind));
  return true;
}

Bytes FileBytes(const Surface& s, BmpKind kind, const std::vector<Colour>& table,
                const Bytes& bits) {
  dovra::bmp::Header header;
  header.width = s.width;
  header.height = s.height;
  header.bitCount = BitsOf(kind);
  header.compression = kind == BmpKind::kRle8 ? dovra::bmp::kRle8 : dovra::bmp::kRgb;
  // An 8-bit table holds only the colours chosen; smaller tables are full.
  header.clrUsed = header.bitCount == 8 ? std::uint32_t(table.size()) : 0;
  return dovra::bmp::FileBytes(header, table, bits);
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
  if (!dovra::bmp::WriteFile(path, file)) {
    *error = "cannot write " + path;
    return false;
  }
  facts->fileBytes = file.size();
  facts->table = table;
  return true;
}

}  // namespace demo
