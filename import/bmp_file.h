// A page as the bytes of a BMP file the show draws: a 40-byte BITMAPINFOHEADER, rows stored
// bottom row first and padded to 4 bytes, the pixel bits right behind the colour table.
#pragma once

#include "bmp/bmp_writer.h"
#include "decode.h"
#include "palette.h"

namespace dovra::import {

// 24 bits a pixel.
bmp::Bytes RgbBmpFile(const RgbPicture& page);
// 1, 4 or 8 bits a pixel, with the palette as the colour table.
bmp::Bytes IndexedBmpFile(const IndexedPicture& page);

}  // namespace dovra::import
