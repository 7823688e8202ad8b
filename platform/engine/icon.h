// Icons: decoding a Windows .ico file into a picture with a transparency mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/surface.h"

namespace dovra::engine {

struct Icon {
  Surface image;             // colours
  std::vector<bool> opaque;  // width*height, row-major from the top: true where the icon draws
};

// Decodes the first (or best 32x32) image of an .ico file's bytes. False for anything that is
// not a well-formed icon; never reads outside `data`.
bool DecodeIco(const std::uint8_t* data, std::size_t size, Icon* out);

// Draws an icon with its top-left at (x, y), clipped to `clip`.
void DrawIcon(Surface& dst, const Rect& clip, int x, int y, const Icon& icon);

}  // namespace dovra::engine
