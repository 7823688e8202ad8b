#include "engine/dib_rows_wide.h"

#include <array>

#if defined(__x86_64__) && defined(__GNUC__)
// GCC 12's AVX-512 shuffles start from an "undefined" vector that it then reports as used
// uninitialised once inlined; every lane of it is overwritten.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#define DOVRA_WIDE_LOOKUPS 1
#define DOVRA_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#endif

namespace dovra::engine::dib {

#if DOVRA_WIDE_LOOKUPS

namespace {

// A 64-byte permute: byte j of the result is byte pick(j) of the source.
template <typename Pick>
constexpr std::array<std::uint8_t, 64> Permute(Pick pick) {
  std::array<std::uint8_t, 64> bytes{};
  for (int j = 0; j < 64; ++j) bytes[j] = std::uint8_t(pick(j));
  return bytes;
}

// Each of 32 bytes twice over: a 4-bit row's byte for both of its pixels.
constexpr auto kDoubled = Permute([](int j) { return j / 2; });
// One channel's 256 entries, held in registers for a whole row.
struct Plane {
  __m512i quarter[4];
};

DOVRA_WIDE_TARGET inline Plane LoadPlane(const std::array<std::uint8_t, 256>& plane) {
  return {{_mm512_loadu_si512(plane.data()), _mm512_loadu_si512(plane.data() + 64),
           _mm512_loadu_si512(plane.data() + 128), _mm512_loadu_si512(plane.data() + 192)}};
}

// One channel of 64 pixels: two 128-entry permutes, the index's top bit picking between them.
DOVRA_WIDE_TARGET inline __m512i LookUp(__m512i index, __mmask64 upper, const Plane& p) {
  __m512i low = _mm512_permutex2var_epi8(p.quarter[0], index, p.quarter[1]);
  __m512i high = _mm512_permutex2var_epi8(p.quarter[2], index, p.quarter[3]);
  return _mm512_mask_blend_epi8(upper, low, high);
}

// Interleaves blue, green and red bytes into 0x00RRGGBB pixels and stores the 64 of them.
// The unpacks work inside 128-bit lanes, so each result holds four pixels of every lane; the
// lane shuffles put them back in order.
DOVRA_WIDE_TARGET inline void Store64(__m512i blue, __m512i green, __m512i red,
                                      std::uint32_t* out) {
  const __m512i zero = _mm512_setzero_si512();
  __m512i bgLow = _mm512_unpacklo_epi8(blue, green), bgHigh = _mm512_unpackhi_epi8(blue, green);
  __m512i rLow = _mm512_unpacklo_epi8(red, zero), rHigh = _mm512_unpackhi_epi8(red, zero);
  __m512i q0 = _mm512_unpacklo_epi16(bgLow, rLow);    // pixels 16k + 0..3 in lane k
  __m512i q1 = _mm512_unpackhi_epi16(bgLow, rLow);    // 16k + 4..7
  __m512i q2 = _mm512_unpacklo_epi16(bgHigh, rHigh);  // 16k + 8..11
  __m512i q3 = _mm512_unpackhi_epi16(bgHigh, rHigh);  // 16k + 12..15
  __m512i lanes01 = _mm512_shuffle_i64x2(q0, q1, 0x44),
          lanes01b = _mm512_shuffle_i64x2(q2, q3, 0x44);
  __m512i lanes23 = _mm512_shuffle_i64x2(q0, q1, 0xEE),
          lanes23b = _mm512_shuffle_i64x2(q2, q3, 0xEE);
  _mm512_storeu_si512(out, _mm512_shuffle_i64x2(lanes01, lanes01b, 0x88));
  _mm512_storeu_si512(out + 16, _mm512_shuffle_i64x2(lanes01, lanes01b, 0xDD));
  _mm512_storeu_si512(out + 32, _mm512_shuffle_i64x2(lanes23, lanes23b, 0x88));
  _mm512_storeu_si512(out + 48, _mm512_shuffle_i64x2(lanes23, lanes23b, 0xDD));
}

}  // namespace

bool HaveWideRows() {
  static const bool have = __builtin_cpu_supports("avx512f") &&
                           __builtin_cpu_supports("avx512bw") &&
                           __builtin_cpu_supports("avx512vbmi");
  return have;
}

DOVRA_WIDE_TARGET std::int64_t ConvertPaletteBlocks(const std::uint8_t* src, std::int64_t count,
                                                    std::uint32_t* out, const PixelTables& t) {
  const Plane blue = LoadPlane(t.channelPlanes[0]), green = LoadPlane(t.channelPlanes[1]),
              red = LoadPlane(t.channelPlanes[2]);
  std::int64_t i = 0;
  for (; i + 64 <= count; i += 64) {
    __m512i index = _mm512_loadu_si512(src + i);
    __mmask64 upper = _mm512_movepi8_mask(index);
    Store64(LookUp(index, upper, blue), LookUp(index, upper, green), LookUp(index, upper, red),
            out + i);
  }
  return i;
}

// The high nibble is the first pixel: of each doubled byte, the even copy keeps its high
// nibble and the odd copy its low one. Indices below 16 need only the planes' first 64 bytes.
DOVRA_WIDE_TARGET std::int64_t ConvertNibbleBlocks(const std::uint8_t* src, std::int64_t count,
                                                   std::uint32_t* out, const PixelTables& t) {
  const __m512i doubled = _mm512_loadu_si512(kDoubled.data());
  const __m512i nibble = _mm512_set1_epi8(0x0F);
  const __mmask64 oddBytes = 0xAAAAAAAAAAAAAAAA;
  const __mmask64 sourceBytes = 0x00000000FFFFFFFF;  // 32 bytes: nothing read past them
  const __m512i blue = _mm512_loadu_si512(t.channelPlanes[0].data());
  const __m512i green = _mm512_loadu_si512(t.channelPlanes[1].data());
  const __m512i red = _mm512_loadu_si512(t.channelPlanes[2].data());
  std::int64_t i = 0;
  for (; i + 64 <= count; i += 64) {
    __m512i twice =
        _mm512_permutexvar_epi8(doubled, _mm512_maskz_loadu_epi8(sourceBytes, src + i / 2));
    __m512i high = _mm512_and_si512(_mm512_srli_epi16(twice, 4), nibble);
    __m512i index = _mm512_mask_blend_epi8(oddBytes, high, _mm512_and_si512(twice, nibble));
    Store64(_mm512_permutexvar_epi8(index, blue), _mm512_permutexvar_epi8(index, green),
            _mm512_permutexvar_epi8(index, red), out + i);
  }
  return i;
}

#else

bool HaveWideRows() {
  return false;
}

std::int64_t ConvertPaletteBlocks(const std::uint8_t*, std::int64_t, std::uint32_t*,
                                  const PixelTables&) {
  return 0;
}

std::int64_t ConvertNibbleBlocks(const std::uint8_t*, std::int64_t, std::uint32_t*,
                                 const PixelTables&) {
  return 0;
}

#endif

}  // namespace dovra::engine::dib
