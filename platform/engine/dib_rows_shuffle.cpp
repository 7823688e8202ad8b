#include "engine/dib_rows_shuffle.h"

#include <cstring>

// GCC from 12 and Clang both know __builtin_shufflevector. On x86-64 the function is compiled
// for SSSE3 and used only where the processor has it; 64-bit ARM always has NEON.
#if defined(__GNUC__) && (defined(__clang__) || __GNUC__ >= 12)
#if defined(__x86_64__)
#define DOVRA_BYTE_SHUFFLE 1
#define DOVRA_SHUFFLE_TARGET __attribute__((target("ssse3")))
#elif defined(__aarch64__)
#define DOVRA_BYTE_SHUFFLE 1
#define DOVRA_SHUFFLE_TARGET
#endif
#endif

namespace dovra::engine::dib {

#if DOVRA_BYTE_SHUFFLE

namespace {

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

}  // namespace

bool HaveByteShuffle() {
#if defined(__x86_64__)
  return __builtin_cpu_supports("ssse3");
#else
  return true;
#endif
}

// Each group: 16 bytes loaded, the first 12 of them (four pixels) spread to four 32-bit
// pixels with a zero top byte, taken from the zero vector (indices 16 and up). The load reads
// four bytes past the group, so the loop stops while six pixels (18 bytes) remain.
DOVRA_SHUFFLE_TARGET std::int64_t ConvertRgbGroups(const std::uint8_t* src, std::int64_t count,
                                                   std::uint32_t* out) {
  const Bytes16 zero{};
  std::int64_t i = 0;
  for (; i + 6 <= count; i += 4, src += 12) {
    Bytes16 in;
    std::memcpy(&in, src, sizeof in);
    Bytes16 pixels =
        __builtin_shufflevector(in, zero, 0, 1, 2, 16, 3, 4, 5, 16, 6, 7, 8, 16, 9, 10, 11, 16);
    std::memcpy(out + i, &pixels, sizeof pixels);
  }
  return i;
}

#else

bool HaveByteShuffle() {
  return false;
}

std::int64_t ConvertRgbGroups(const std::uint8_t*, std::int64_t, std::uint32_t*) {
  return 0;
}

#endif

}  // namespace dovra::engine::dib
