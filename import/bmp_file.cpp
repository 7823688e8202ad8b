// The layout is the project's one BMP writer's; this only hands it the pixels.
#include "bmp_file.h"

namespace dovra::import {

bmp::Bytes RgbBmpFile(const RgbPicture& page) {
  std::vector<std::uint32_t> pixels(std::size_t(page.width) * page.height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t* p = page.rgb.data() + 3 * i;
    pixels[i] = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
  bmp::Header header{.width = page.width, .height = page.height, .bitCount = 24};
  return bmp::FileBytes(header, {}, bmp::PackRows(pixels, page.width, page.height, 24));
}

bmp::Bytes IndexedBmpFile(const IndexedPicture& page) {
  std::vector<std::uint32_t> indices(page.indices.begin(), page.indices.end());
  bmp::Header header{.width = page.width,
                     .height = page.height,
                     .bitCount = page.bitCount,
                     .clrUsed = std::uint32_t(page.palette.size())};
  return bmp::FileBytes(header, page.palette,
                        bmp::PackRows(indices, page.width, page.height, page.bitCount));
}

}  // namespace dovra::import
