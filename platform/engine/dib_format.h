// What a DIB's header says about its pixels, read once at the start of each draw.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/dib.h"

namespace dovra::engine::dib {

enum class Encoding { kPlain, kRle8, kRle4 };

struct DibFormat {
  std::int64_t width = 0;   // pixels, > 0
  std::int64_t height = 0;  // rows, > 0
  bool topDown = false;     // rows stored from the top (negative height in the header)
  unsigned bitCount = 0;    // 1, 4, 8, 16, 24 or 32
  Encoding encoding = Encoding::kPlain;
  std::uint32_t masks[3] = {};            // red, green, blue for 16 and 32 bits a pixel
  const std::uint8_t* colours = nullptr;  // the colour table
  unsigned colourCount = 0;               // entries that may be read, at most 256
  unsigned colourBytes = 4;               // 3 for the old core header's triples
};

// Reads and checks the header; false for any header this engine does not draw. Reads only
// inside `header` when its end is known; the colour table is cut where the header ends.
bool ReadDibFormat(Span header, DibFormat* out);

// Little-endian reads that do not care about alignment.
inline std::uint32_t Le16(const std::uint8_t* p) {
  return p[0] | (p[1] << 8);
}
inline std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

// Bytes readable at `begin`: everything up to `end`, or "as many as asked" for an unknown end.
inline std::size_t Readable(const std::uint8_t* begin, const std::uint8_t* end) {
  if (!end) return SIZE_MAX;
  return end > begin ? std::size_t(end - begin) : 0;
}

}  // namespace dovra::engine::dib
