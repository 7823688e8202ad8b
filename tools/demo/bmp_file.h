// Writing a picture as a Windows bitmap file: file header, BITMAPINFOHEADER, colour table
// and then at once the pixel bits, bottom row first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "demo/canvas.h"

namespace demo {

enum class BmpKind {
  kMono,        // 1 bit a pixel, two colours
  kColours16,   // 4 bits a pixel
  kColours256,  // 8 bits a pixel
  kRle8,        // 8 bits a pixel, run-length encoded
  kTrue,        // 24 bits a pixel, no colour table
};

const char* BmpKindName(BmpKind kind);

struct BmpFacts {
  std::size_t fileBytes = 0;
  std::vector<Colour> table;  // the colour table as written; empty at 24 bits
};

// Writes `s` to `path`. For kMono and kColours16, `palette` holds the picture's exact colours;
// for the 8-bit kinds, the colours the chosen table must keep. False with a message on error.
bool WriteBmp(const std::string& path, const Surface& s, BmpKind kind,
              const std::vector<Colour>& palette, BmpFacts* facts, std::string* error);

}  // namespace demo
