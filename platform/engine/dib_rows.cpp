// Row converters, one tight loop for each stored pixel format.
#include "engine/dib_rows.h"

#include "engine/dib_rows_shuffle.h"
#include "engine/dib_rows_wide.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace dovra::engine::dib {
namespace {

// The converters below write 8 or 16 bytes at a time where the formats allow. At 1 and 4
// bits a table gives several pixels in one lookup, which more than halves the time of a
// screenful written pixel by pixel; at 8 bits each pixel is a lookup of its own (unless eight
// in a row are equal), and those lookups, not the stores, bound the loop.
template <typename Group>
void Put(std::uint32_t* out, const Group& group) {
  std::memcpy(out, &group, sizeof group);
}

// Two pixels in one 64-bit store, `first` at the lower address.
void PutPair(std::uint32_t* out, std::uint32_t first, std::uint32_t second) {
  std::uint64_t both;
  if constexpr (std::endian::native == std::endian::little)
    both = first | (std::uint64_t(second) << 32);
  else
    both = second | (std::uint64_t(first) << 32);
  std::memcpy(out, &both, sizeof both);
}

inline std::uint64_t Le64(const std::uint8_t* p) {
  return std::uint64_t(Le32(p)) | (std::uint64_t(Le32(p + 4)) << 32);
}

void Convert1(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
              const PixelTables& t) {
  const std::uint32_t* pal = t.palette.data();
  const PixelQuad* quads = t.nibbleQuads.data();
  const std::uint8_t* src = row + (first >> 3);
  unsigned bit = unsigned(first & 7);
  std::int64_t i = 0;
  for (; i < count && bit != 0; ++i, bit = (bit + 1) & 7) {
    out[i] = pal[(*src >> (7 - bit)) & 1];
    if (bit == 7) ++src;
  }
  for (; i + 8 <= count; i += 8, ++src) {
    Put(out + i, quads[*src >> 4]);
    Put(out + i + 4, quads[*src & 0x0F]);
  }
  for (unsigned k = 0; i < count; ++i, ++k) out[i] = pal[(*src >> (7 - k)) & 1];
}

void Convert4(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
              const PixelTables& t) {
  const std::uint32_t* pal = t.palette.data();
  const PixelPair* pairs = t.bytePairs.data();
  const std::uint8_t* src = row + (first >> 1);
  std::int64_t i = 0;
  if ((first & 1) && count > 0) out[i++] = pal[*src++ & 0x0F];
  for (; i + 4 <= count; i += 4, src += 2) {
    PixelQuad quad;
    std::memcpy(&quad.pixel[0], &pairs[src[0]], sizeof(PixelPair));
    std::memcpy(&quad.pixel[2], &pairs[src[1]], sizeof(PixelPair));
    Put(out + i, quad);
  }
  for (; i + 2 <= count; i += 2, ++src) Put(out + i, pairs[*src]);
  if (i < count) out[i] = pal[*src >> 4];
}

// As for 1 bit: an odd first column is converted on its own.
void Convert4Wide(const std::uint8_t* row, std::int64_t first, std::int64_t count,
                  std::uint32_t* out, const PixelTables& t) {
  std::int64_t done = std::min<std::int64_t>(first & 1, count);
  Convert4(row, first, done, out, t);
  done += ConvertNibbleBlocks(row + (first + done) / 2, count - done, out + done, t);
  Convert4(row, first + done, count - done, out + done, t);
}

// One load brings eight indices; their lookups are then independent of each other, which is
// what the processor's loads need to overlap. Without byte shuffles no compiler vectorises a
// palette lookup, so the lookups stay scalar; but the pixels leave four at a time, in one
// 16-byte store that compilers build from a PixelQuad (SSE2 and NEON both have one). Written
// out rather than left to the optimiser, so that -O2, which ships, unrolls it as -O3 would:
// with an inner loop, -O2 shifted by a register and was about twice as slow.
void Convert8(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
              const PixelTables& t) {
  const std::uint32_t* __restrict pal = t.palette.data();
  const std::uint8_t* __restrict src = row + first;
  std::int64_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const std::uint64_t eight = Le64(src + i);
    const auto at = [&](unsigned k) { return pal[(eight >> (8 * k)) & 0xFF]; };
    // Drawn pages are mostly flat colour: eight equal pixels take one lookup, and such a page
    // converts about twice as fast. On a picture with no such stretches (a dithered
    // photograph) the test makes the loop about a tenth slower.
    if (eight == std::rotr(eight, 8)) {
      const std::uint32_t c = at(0);
      Put(out + i, PixelQuad{{c, c, c, c}});
      Put(out + i + 4, PixelQuad{{c, c, c, c}});
      continue;
    }
    Put(out + i, PixelQuad{{at(0), at(1), at(2), at(3)}});
    Put(out + i + 4, PixelQuad{{at(4), at(5), at(6), at(7)}});
  }
  for (; i < count; ++i) out[i] = pal[src[i]];
}

void Convert8Wide(const std::uint8_t* row, std::int64_t first, std::int64_t count,
                  std::uint32_t* out, const PixelTables& t) {
  std::int64_t done = ConvertPaletteBlocks(row + first, count, out, t);
  Convert8(row, first + done, count - done, out + done, t);
}

void Convert16(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
               const PixelTables& t) {
  const std::uint32_t* lo = t.byteColours[0].data();
  const std::uint32_t* hi = t.byteColours[1].data();
  const std::uint8_t* src = row + first * 2;
  for (std::int64_t i = 0; i < count; ++i) out[i] = lo[src[2 * i]] | hi[src[2 * i + 1]];
}

// Eight pixels from three 64-bit words, stored two at a time: 24-bit pictures are the common
// case. Byte k of the words is byte k of the row.
void Convert24(const std::uint8_t* row, std::int64_t first, std::int64_t count, std::uint32_t* out,
               const PixelTables&) {
  constexpr std::uint64_t kLow = 0xFFFFFF;
  const std::uint8_t* src = row + first * 3;
  std::int64_t i = 0;
  for (; i + 8 <= count; i += 8, src += 24) {
    std::uint64_t a = Le64(src), b = Le64(src + 8), c = Le64(src + 16);
    PutPair(out + i, std::uint32_t(a & kLow), std::uint32_t((a >> 24) & kLow));
    PutPair(out + i + 2, std::uint32_t((a >> 48) | ((b & 0xFF) << 16)),
            std::uint32_t((b >> 8) & kLow));
    PutPair(out + i + 4, std::uint32_t((b >> 32) & kLow),
            std::uint32_t((b >> 56) | ((c & 0xFFFF) << 8)));
    PutPair(out + i + 6, std::uint32_t((c >> 16) & kLow), std::uint32_t(c >> 40));
  }
  for (; i < count; ++i, src += 3) out[i] = src[0] | (src[1] << 8) | (src[2] << 16);
}

void Convert24Shuffled(const std::uint8_t* row, std::int64_t first, std::int64_t count,
                       std::uint32_t* out, const PixelTables& t) {
  std::int64_t done = ConvertRgbGroups(row + first * 3, count, out);
  Convert24(row, first + done, count - done, out + done, t);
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

// Set only by the benchmark and the tests, to measure and check the slower converters on a
// processor that has faster ones.
RowConverters allowed = RowConverters::kFastest;

bool Wide() {
  return allowed == RowConverters::kFastest && HaveWideRows();
}

bool Shuffled() {
  return allowed != RowConverters::kScalar && HaveByteShuffle();
}

}  // namespace

RowConverter ChooseRowConverter(const DibFormat& f) {
  switch (f.bitCount) {
    case 1:
      return Convert1;
    case 4:
      return Wide() ? Convert4Wide : Convert4;
    case 8:
      return Wide() ? Convert8Wide : Convert8;
    case 16:
      return Convert16;
    case 24:
      return Shuffled() ? Convert24Shuffled : Convert24;
    case 32:
      return IsPlainXrgb(f) ? Convert32Xrgb : Convert32Masked;
    default:
      return nullptr;
  }
}

void UseRowConverters(RowConverters converters) {
  allowed = converters;
}

}  // namespace dovra::engine::dib
