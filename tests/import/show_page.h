// A written page as the show reads it: loaded with the show's own LoadDibFile and header
// queries, its pixels compared by region. Kept apart from libvips, whose GLib headers define
// TRUE and FALSE their own way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/surface.h"
#include "support/pictures.h"

namespace dovra::test {

using engine::Pixel;
using engine::Rect;

struct Page {
  std::uint32_t headerSize = 0;
  int bitCount = 0;
  std::uint32_t compression = 0;
  bool bottomUp = false;
  engine::Surface pixels;
};

// Loads `name` with the show's LoadDibFile and reads its header and pixels; fails when the
// show shows a message instead, or the file is not an uncompressed bottom-up picture.
::testing::AssertionResult LoadPage(const std::string& name, Page* page);

// Every pixel of `region` is `colour`, each channel within `tolerance`; on failure the
// region and what was expected are written as PNGs under the build.
::testing::AssertionResult RegionIs(const engine::Surface& picture, Rect region,
                                    std::uint32_t colour, int tolerance, const std::string& what);

}  // namespace dovra::test
