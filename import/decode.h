// Decoding a picture into the pixels of a page: upright, in sRGB, on its background, at the
// size the fit asks for. All of it is libvips's work; this is the order it is asked in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "import_picture.h"

namespace dovra::import {

// 8-bit R, G, B bytes, top row first.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// The most pixels a picture may say it has before it is decoded: a 100-megapixel camera's
// full size, while a file that claims more is far more likely a decompression bomb.
inline constexpr double kMostPixels = 100e6;

// Decodes `bytes` into `page`; false with the reason in `error` when the bytes are not a
// picture that is read, are damaged, or don't suit the fit. libvips must have been started.
bool DecodePage(std::span<const std::uint8_t> bytes, const ImportOptions& options,
                RgbPicture* page, std::string* error);

}  // namespace dovra::import
