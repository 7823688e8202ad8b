// 24-bit rows four pixels at a time through a byte shuffle.
//
// Written with the compiler's generic vectors rather than one instruction set's intrinsics:
// the same source becomes SSSE3's pshufb on x86-64 and NEON's tbl on 64-bit ARM, the byte
// shuffles that every station processor of either kind has. Where there is none (an x86-64
// processor older than SSSE3, another compiler), the scalar converter does the work alone.
#pragma once

#include <cstdint>

namespace dovra::engine::dib {

// True when this processor and this build can run ConvertRgbGroups.
bool HaveByteShuffle();

// Converts the leading groups of four pixels among the first `count` of `src` (three bytes a
// pixel, blue first) into `out`, reading no byte past the `count` pixels, and returns how many
// pixels it converted; the rest, fewer than six, are the caller's.
std::int64_t ConvertRgbGroups(const std::uint8_t* src, std::int64_t count, std::uint32_t* out);

}  // namespace dovra::engine::dib
