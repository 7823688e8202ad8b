#include "engine/icon.h"

#include <algorithm>
#include <cstring>

namespace dovra::engine {
namespace {

// A run of bytes that may be read; every read is checked against it first.
struct Bytes {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

bool Slice(Bytes whole, std::size_t offset, std::size_t length, Bytes* out) {
  if (offset > whole.size || length > whole.size - offset) return false;
  *out = {whole.data + offset, length};
  return true;
}

unsigned U16(const std::uint8_t* p) {
  return unsigned(p[0]) | unsigned(p[1]) << 8;
}
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::int32_t S32(const std::uint8_t* p) {
  return std::int32_t(U32(p));
}

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 256;  // the largest icon an .ico directory can describe

struct Entry {
  int width = 0, height = 0;  // as the directory states them, 0 meaning 256
  unsigned bitCount = 0;
  Bytes image;
};

// Reads the directory and the entries whose images lie inside the file.
bool ReadDirectory(Bytes file, std::vector<Entry>* entries) {
  if (file.size < kDirectorySize) return false;
  const unsigned reserved = U16(file.data), type = U16(file.data + 2), count = U16(file.data + 4);
  if (reserved != 0 || type != 1 || count == 0) return false;
  if (count > (file.size - kDirectorySize) / kEntrySize) return false;
  for (unsigned i = 0; i < count; ++i) {
    const std::uint8_t* e = file.data + kDirectorySize + i * kEntrySize;
    Entry entry;
    entry.width = e[0] ? e[0] : kMaxSide;
    entry.height = e[1] ? e[1] : kMaxSide;
    entry.bitCount = U16(e + 6);
    if (Slice(file, U32(e + 12), U32(e + 8), &entry.image)) entries->push_back(entry);
  }
  return true;
}

// The 32 x 32 images come first, the deepest of them first; the rest keep the file's order.
void OrderByPreference(std::vector<Entry>* entries) {
  std::stable_sort(entries->begin(), entries->end(), [](const Entry& a, const Entry& b) {
    const bool a32 = a.width == 32 && a.height == 32, b32 = b.width == 32 && b.height == 32;
    if (a32 != b32) return a32;
    return a32 && a.bitCount > b.bitCount;
  });
}

struct ImageLayout {
  int width = 0, height = 0;
  unsigned bitCount = 0;
  std::uint32_t palette[256] = {};
  Bytes colours;  // bottom-up rows of colour bits
  Bytes mask;     // bottom-up rows of the 1-bit AND mask: 1 where the icon is transparent
  std::size_t colourRowBytes = 0, maskRowBytes = 0;
};

std::size_t RowBytes(int width, unsigned bitCount) {
  return (std::size_t(width) * bitCount + 31) / 32 * 4;
}

bool ReadPalette(Bytes image, std::size_t headerSize, std::uint32_t colourCount,
                 ImageLayout* layout, std::size_t* used) {
  Bytes table;
  if (!Slice(image, headerSize, std::size_t(colourCount) * 4, &table)) return false;
  for (std::uint32_t i = 0; i < colourCount; ++i) {
    const std::uint8_t* q = table.data + i * 4;
    layout->palette[i] = Pixel(q[2], q[1], q[0]);
  }
  *used = headerSize + table.size;
  return true;
}

// Checks the BITMAPINFOHEADER and finds the colour table, colour bits and mask behind it.
bool ReadLayout(Bytes image, ImageLayout* layout) {
  static const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (image.size >= 8 && std::memcmp(image.data, kPngSignature, 8) == 0) return false;
  if (image.size < kInfoHeaderSize) return false;
  const std::uint32_t headerSize = U32(image.data);
  const std::int32_t width = S32(image.data + 4), doubledHeight = S32(image.data + 8);
  const unsigned planes = U16(image.data + 12), bitCount = U16(image.data + 14);
  const std::uint32_t compression = U32(image.data + 16), coloursUsed = U32(image.data + 32);
  if (headerSize < kInfoHeaderSize || headerSize > image.size) return false;
  if (width <= 0 || width > kMaxSide || doubledHeight <= 0 || doubledHeight > 2 * kMaxSide ||
      doubledHeight % 2 != 0)
    return false;
  if (planes != 1 || compression != 0) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
    return false;

  layout->width = width;
  layout->height = doubledHeight / 2;
  layout->bitCount = bitCount;
  std::size_t offset = headerSize;
  if (bitCount <= 8) {
    const std::uint32_t maxColours = 1u << bitCount;
    if (coloursUsed > maxColours) return false;
    if (!ReadPalette(image, headerSize, coloursUsed ? coloursUsed : maxColours, layout, &offset))
      return false;
  }
  layout->colourRowBytes = RowBytes(width, bitCount);
  layout->maskRowBytes = RowBytes(width, 1);
  const std::size_t colourBytes = layout->colourRowBytes * std::size_t(layout->height);
  const std::size_t maskBytes = layout->maskRowBytes * std::size_t(layout->height);
  return Slice(image, offset, colourBytes, &layout->colours) &&
         Slice(image, offset + colourBytes, maskBytes, &layout->mask);
}

std::uint32_t ColourAt(const ImageLayout& layout, const std::uint8_t* row, int x) {
  switch (layout.bitCount) {
    case 1:
      return layout.palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
    case 4:
      return layout.palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0f];
    case 8:
      return layout.palette[row[x]];
    default: {
      const std::uint8_t* p = row + std::size_t(x) * (layout.bitCount / 8);
      return Pixel(p[2], p[1], p[0]);
    }
  }
}

// A 32-bit image with any alpha at all is drawn by its alpha; otherwise the mask decides.
bool UsesAlpha(const ImageLayout& layout) {
  if (layout.bitCount != 32) return false;
  for (std::size_t i = 3; i < layout.colours.size; i += 4) {
    if (layout.colours.data[i] != 0) return true;
  }
  return false;
}

void DecodePixels(const ImageLayout& layout, Icon* out) {
  out->image = Surface(layout.width, layout.height);
  out->opaque.assign(std::size_t(layout.width) * std::size_t(layout.height), false);
  const bool alpha = UsesAlpha(layout);
  for (int y = 0; y < layout.height; ++y) {
    const std::size_t fromBottom = std::size_t(layout.height - 1 - y);
    const std::uint8_t* colours = layout.colours.data + fromBottom * layout.colourRowBytes;
    const std::uint8_t* mask = layout.mask.data + fromBottom * layout.maskRowBytes;
    for (int x = 0; x < layout.width; ++x) {
      out->image.row(y)[x] = ColourAt(layout, colours, x);
      const bool shown = alpha ? colours[std::size_t(x) * 4 + 3] >= 128
                               : ((mask[x >> 3] >> (7 - (x & 7))) & 1) == 0;
      out->opaque[std::size_t(y) * layout.width + x] = shown;
    }
  }
}

}  // namespace

bool DecodeIco(const std::uint8_t* data, std::size_t size, Icon* out) {
  if (!data || !out) return false;
  std::vector<Entry> entries;
  if (!ReadDirectory({data, size}, &entries)) return false;
  OrderByPreference(&entries);
  for (const Entry& entry : entries) {
    ImageLayout layout;
    if (!ReadLayout(entry.image, &layout)) continue;
    DecodePixels(layout, out);
    return true;
  }
  return false;
}

void DrawIcon(Surface& dst, const Rect& clip, int x, int y, const Icon& icon) {
  const Surface& image = icon.image;
  if (image.width <= 0 || image.height <= 0) return;
  const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
  if (icon.opaque.size() != count || image.pixels.size() != count) return;
  const Rect area = Intersect(clip, dst.bounds());
  const std::int64_t left = std::max<std::int64_t>(area.left, x);
  const std::int64_t right = std::min<std::int64_t>(area.right, std::int64_t(x) + image.width);
  const std::int64_t top = std::max<std::int64_t>(area.top, y);
  const std::int64_t bottom = std::min<std::int64_t>(area.bottom, std::int64_t(y) + image.height);
  for (std::int64_t dy = top; dy < bottom; ++dy) {
    const int sy = int(dy - y);
    for (std::int64_t dx = left; dx < right; ++dx) {
      const int sx = int(dx - x);
      if (icon.opaque[std::size_t(sy) * image.width + sx]) dst.row(int(dy))[dx] = image.at(sx, sy);
    }
  }
}

}  // namespace dovra::engine
