#include "engine/dib_rows_wide.h"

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

// One channel of 64 pixels: two 128-entry permutes, the index's top bit picking between them.
DOVRA_WIDE_TARGET inline __m512i LookUp(__m512i index, __mmask64 upper, const std::uint8_t* plane) {
  __m512i low =
      _mm512_permutex2var_epi8(_mm512_loadu_si512(plane), index, _mm512_loadu_si512(plane + 64));
  __m512i high = _mm512_permutex2var_epi8(_mm512_loadu_si512(plane + 128), index,
                                          _mm512_loadu_si512(plane + 192));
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
  std::int64_t i = 0;
  for (; i + 64 <= count; i += 64) {
    __m512i index = _mm512_loadu_si512(src + i);
    __mmask64 upper = _mm512_movepi8_mask(index);
    Store64(LookUp(index, upper, t.channelPlanes[0].data()),
            LookUp(index, upper, t.channelPlanes[1].data()),
            LookUp(index, upper, t.channelPlanes[2].data()), out + i);
  }
  return i;
}

// Byte 4p + k of the result is byte 3p + k of the triples; the masked-out fourth byte is 0.
DOVRA_WIDE_TARGET std::int64_t ConvertTripleBlocks(const std::uint8_t* src, std::int64_t count,
                                                   std::uint32_t* out) {
  alignas(64) static constexpr std::uint8_t kSpread[64] = {
      0,  1,  2,  0,  3,  4,  5,  0,  6,  7,  8,  0,  9,  10, 11, 0,  12, 13, 14, 0,  15, 16,
      17, 0,  18, 19, 20, 0,  21, 22, 23, 0,  24, 25, 26, 0,  27, 28, 29, 0,  30, 31, 32, 0,
      33, 34, 35, 0,  36, 37, 38, 0,  39, 40, 41, 0,  42, 43, 44, 0,  45, 46, 47, 0};
  const __m512i spread = _mm512_load_si512(kSpread);
  const __mmask64 colourBytes = 0x7777777777777777;
  const __mmask64 tripleBytes = 0x0000FFFFFFFFFFFF;  // 48 bytes: nothing read past them
  std::int64_t i = 0;
  for (; i + 16 <= count; i += 16) {
    __m512i triples = _mm512_maskz_loadu_epi8(tripleBytes, src + 3 * i);
    _mm512_storeu_si512(out + i, _mm512_maskz_permutexvar_epi8(colourBytes, spread, triples));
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

std::int64_t ConvertTripleBlocks(const std::uint8_t*, std::int64_t, std::uint32_t*) {
  return 0;
}

#endif

}  // namespace dovra::engine::dib
