// Decoding device-independent bitmaps straight into a surface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/surface.h"

namespace dovra::engine {

// Readable memory: [begin, end). A null end means "no limit known": the data is trusted to be
// as long as the header and the sizes say.
struct Span {
  const std::uint8_t* begin = nullptr;
  const std::uint8_t* end = nullptr;
};

// The arguments of a SetDIBitsToDevice call, in the engine's terms.
struct DibBlit {
  int xDest = 0, yDest = 0;   // destination of the source rectangle's top-left, surface pixels
  int width = 0, height = 0;  // size of the source rectangle
  int xSrc = 0, ySrc = 0;     // source rectangle's corner in DIB coordinates (lower-left origin)
  unsigned startScan = 0;     // first scan line that `bits` holds
  unsigned scanLines = 0;     // number of scan lines that `bits` holds
};

// Draws the DIB described by `header` (a BITMAPINFOHEADER, BITMAPCOREHEADER or a later, longer
// header, with its colour table behind it) whose pixel bits are `bits`, onto `dst`, clipped to
// `clip`. Returns the number of scan lines drawn, 0 when nothing could be drawn. Never reads
// outside `header` or `bits` when their ends are known, and never writes outside `clip`.
int DrawDib(Surface& dst, const Rect& clip, const DibBlit& blit, Span header, Span bits);

// DrawDib onto a clip that is due to be filled with `background` first: the pixels the
// picture leaves are filled, the ones it covers are written once. A page that fills its window
// then costs one pass over the surface instead of two.
int DrawDibOver(Surface& dst, const Rect& clip, const DibBlit& blit, Span header, Span bits,
                std::uint32_t background);

// Row size in bytes (rounded up to 4) of a picture `width` pixels wide at `bitCount` bits a
// pixel, and the size of `height` such rows; false when either would overflow or is negative.
bool DibRowBytes(std::int64_t width, unsigned bitCount, std::size_t* rowBytes);
bool DibImageBytes(std::int64_t width, std::int64_t height, unsigned bitCount, std::size_t* bytes);

}  // namespace dovra::engine
