// Row converters, one tight loop for each stored pixel format.
#include "engine/dib_rows.h"

namespace dovra::engine::dib {
namespace {

void Convert1(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
              const PixelTables& t) {
  const std::uint32_t* pal = t.palette.data();
  const std::uint8_t* src = row + (first >> 3);
  unsigned bit = unsigned(first & 7);
  std::int64_t i = 0;
  for (; i < count && bit != 0; ++i, bit = (bit + 1) & 7) {
    out[i] = pal[(*src >> (7 - bit)) & 1];
    if (bit == 7) ++src;
  }
  for (; i + 8 <= count; i += 8, ++src) {
    unsigned b = *src;
    for (int k = 0; k < 8; ++k) out[i + k] = pal[(b >> (7 - k)) & 1];
  }
  for (unsigned k = 0; i < count; ++i, ++k) out[i] = pal[(*src >> (7 - k)) & 1];
}

void Convert4(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
              const PixelTables& t) {
  const std::uint32_t* pal = t.palette.data();
  const std::uint8_t* src = row + (first >> 1);
  std::int64_t i = 0;
  if ((first & 1) && count > 0) out[i++] = pal[*src++ & 0x0F];
  for (; i + 2 <= count; i += 2, ++src) {
    out[i] = pal[*src >> 4];
    out[i + 1] = pal[*src & 0x0F];
  }
  if (i < count) out[i] = pal[*src >> 4];
}

void Convert8(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
              const PixelTables& t) {
  const std::uint32_t* pal = t.palette.data();
  const std::uint8_t* src = row + first;
  for (std::int64_t i = 0; i < count; ++i) out[i] = pal[src[i]];
}

void Convert16(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
               const PixelTables& t) {
  const std::uint32_t* lo = t.byteColours[0].data();
  const std::uint32_t* hi = t.byteColours[1].data();
  const std::uint8_t* src = row + first * 2;
  for (std::int64_t i = 0; i < count; ++i) out[i] = lo[src[2 * i]] | hi[src[2 * i + 1]];
}

// Four pixels from three 32-bit words where possible: 24-bit pictures are the common case.
void Convert24(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
               const PixelTables&) {
  const std::uint8_t* src = row + first * 3;
  std::int64_t i = 0;
  for (; i + 4 <= count; i += 4, src += 12) {
    std::uint32_t a = Le32(src), b = Le32(src + 4), c = Le32(src + 8);
    out[i] = a & 0xFFFFFF;
    out[i + 1] = (a >> 24) | ((b & 0xFFFF) << 8);
    out[i + 2] = (b >> 16) | ((c & 0xFF) << 16);
    out[i + 3] = c >> 8;
  }
  for (; i < count; ++i, src += 3) out[i] = src[0] | (src[1] << 8) | (src[2] << 16);
}

void Convert32Xrgb(const std::uint8_t* row, std::int64_t first, std::int64_t count,
                   std::uint32_t* out, const PixelTables&) {
  const std::uint8_t* src = row + first * 4;
  for (std::int64_t i = 0; i < count; ++i, src += 4) out[i] = Le32(src) & 0xFFFFFF;
}

void Convert32Masked(const std::uint8_t* row, std::int64_t first, std::int64_t count,
                     std::uint32_t* out, const PixelTables& t) {
  const auto& c = t.byteColours;
  const std::uint8_t* src = row + first * 4;
  for (std::int64_t i = 0; i < count; ++i, src += 4)
    out[i] = c[0][src[0]] | c[1][src[1]] | c[2][src[2]] | c[3][src[3]];
}

}  // namespace

RowConverter ChooseRowConverter(const DibFormat& f) {
  switch (f.bitCount) {
    case 1:
      return Convert1;
    case 4:
      return Convert4;
    case 8:
      return Convert8;
    case 16:
      return Convert16;
    case 24:
      return Convert24;
    case 32:
      return IsPlainXrgb(f) ? Convert32Xrgb : Convert32Masked;
    default:
      return nullptr;
  }
}

}  // namespace dovra::engine::dib
