// Reading the BITMAPCOREHEADER, BITMAPINFOHEADER and its longer forms.
#include <algorithm>
#include <cstdint>

#include "engine/dib_format.h"

namespace dovra::engine::dib {
namespace {

constexpr std::uint32_t kCoreSize = 12;
constexpr std::uint32_t kInfoSize = 40;
constexpr std::uint32_t kMaskedInfoSize = 52;  // the first form with the masks inside it
constexpr std::uint32_t kLargestKnownSize = 124;

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;

// The info header's sizes that are known forms of it. Any size past the largest is taken as
// a newer form that begins the same way; sizes in between are not headers anyone writes.
bool IsInfoHeaderSize(std::uint32_t size) {
  switch (size) {
    case 40:   // BITMAPINFOHEADER
    case 52:   // with the red, green and blue masks
    case 56:   // and the alpha mask
    case 64:   // OS/2 2.x, whose first 40 bytes match
    case 108:  // BITMAPV4HEADER
    case 124:  // BITMAPV5HEADER
      return true;
    default:
      return size > kLargestKnownSize;
  }
}

bool IsDrawnBitCount(unsigned bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void SetDefaultMasks(DibFormat* f) {
  if (f->bitCount == 16) {
    f->masks[0] = 0x7C00, f->masks[1] = 0x03E0, f->masks[2] = 0x001F;
  } else {
    f->masks[0] = 0xFF0000, f->masks[1] = 0x00FF00, f->masks[2] = 0x0000FF;
  }
}

// Picks the encoding and, for BI_BITFIELDS, the masks; `tableOffset` moves past masks that
// follow a plain 40-byte header.
bool ReadCompression(const std::uint8_t* h, std::size_t readable, std::uint32_t size,
                     std::uint32_t compression, DibFormat* f, std::size_t* tableOffset) {
  SetDefaultMasks(f);
  switch (compression) {
    case kRgb:
      return true;
    case kRle8:
      f->encoding = Encoding::kRle8;
      return f->bitCount == 8 && !f->topDown;
    case kRle4:
      f->encoding = Encoding::kRle4;
      return f->bitCount == 4 && !f->topDown;
    case kBitfields: {
      if (f->bitCount != 16 && f->bitCount != 32) return false;
      std::size_t at = size >= kMaskedInfoSize ? kInfoSize : size;
      if (size < kMaskedInfoSize) *tableOffset = std::size_t(size) + 12;
      if (readable < at + 12) return false;
      for (int i = 0; i < 3; ++i) f->masks[i] = Le32(h + at + 4 * i);
      return true;
    }
    default:
      return false;
  }
}

bool ReadCoreHeader(const std::uint8_t* h, std::size_t readable, DibFormat* f) {
  if (readable < kCoreSize) return false;
  f->width = Le16(h + 4);
  f->height = Le16(h + 6);
  f->bitCount = Le16(h + 10);
  f->colourBytes = 3;
  SetDefaultMasks(f);
  return true;
}

bool ReadInfoHeader(const std::uint8_t* h, std::size_t readable, std::uint32_t size, DibFormat* f,
                    std::size_t* tableOffset, std::uint32_t* coloursUsed) {
  if (readable < size) return false;
  f->width = std::int32_t(Le32(h + 4));
  std::int64_t height = std::int32_t(Le32(h + 8));
  if (height == INT32_MIN) return false;  // a top-down height with no positive counterpart
  f->topDown = height < 0;
  f->height = height < 0 ? -height : height;
  f->bitCount = Le16(h + 14);
  *coloursUsed = Le32(h + 32);
  *tableOffset = size;
  return IsDrawnBitCount(f->bitCount) &&
         ReadCompression(h, readable, size, Le32(h + 16), f, tableOffset);
}

// The entries that are both meant to be there and inside the header's memory.
void LocateColourTable(const std::uint8_t* h, std::size_t readable, std::size_t tableOffset,
                       std::uint32_t coloursUsed, DibFormat* f) {
  if (f->bitCount > 8) return;  // direct colours: any table is only a display hint
  std::size_t wanted = coloursUsed ? coloursUsed : (1u << f->bitCount);
  wanted = std::min<std::size_t>(wanted, 256);
  std::size_t present = readable > tableOffset ? (readable - tableOffset) / f->colourBytes : 0;
  f->colours = h + tableOffset;
  f->colourCount = unsigned(std::min(wanted, present));
}

}  // namespace

bool ReadDibFormat(Span header, DibFormat* out) {
  DibFormat f;
  const std::uint8_t* h = header.begin;
  if (!h) return false;
  std::size_t readable = Readable(h, header.end);
  if (readable < 4) return false;
  std::uint32_t size = Le32(h);
  std::size_t tableOffset = size;
  std::uint32_t coloursUsed = 0;
  bool ok;
  if (size == kCoreSize) {
    ok = ReadCoreHeader(h, readable, &f);
  } else if (IsInfoHeaderSize(size)) {
    ok = ReadInfoHeader(h, readable, size, &f, &tableOffset, &coloursUsed);
  } else {
    ok = false;
  }
  if (!ok || !IsDrawnBitCount(f.bitCount) || f.width <= 0 || f.height <= 0) return false;
  LocateColourTable(h, readable, tableOffset, coloursUsed, &f);
  *out = f;
  return true;
}

}  // namespace dovra::engine::dib
