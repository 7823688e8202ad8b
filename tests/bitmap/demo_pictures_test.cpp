// The bundled demo show: every picture its script names is a bitmap the player can read and
// the engine can draw, placed so that its hotspots lie on it, and between them the pictures
// show every kind of bitmap the player reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/dib.h"
#include "png/png_file.h"
#include "script/script.h"
#include "show/pages.h"
#include "support/pictures.h"

namespace dovra::test {
namespace {

const std::string kDemoDir = std::string(DOVRA_SOURCE_DIR) + "/examples/demo/";

std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

// Reads the demo's script into the page table, which is cleared first.
bool ReadDemoScript() {
  std::fill(std::begin(pages), std::end(pages), Page{});
  std::ifstream in(kDemoDir + SCRIPT_NAME, std::ios::binary);
  if (!in) return false;
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  ScriptReader reader;
  BeginScript(&reader, reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size()),
              SCRIPT_END_OF_FILE);
  ScriptStep step;
  while (!reader.ended && NextScriptStep(&reader, pages, &step)) {
  }
  return reader.end == SCRIPT_END_OF_FILE;
}

void ExpectHotspotsOnPicture(const Page& page, std::int32_t width, std::int32_t height) {
  for (const Hotspot& spot : page.hotspots) {
    if (spot.left == spot.right) break;
    EXPECT_GE(spot.left, page.x);
    EXPECT_GE(spot.top, page.y);
    EXPECT_LT(spot.right, page.x + width);  // the right column takes clicks
    EXPECT_LE(spot.bottom, page.y + height);
    EXPECT_LT(spot.top, spot.bottom);
  }
}

TEST(DemoPictures, EveryPictureTheScriptNamesIsADrawableBitmap) {
  ASSERT_TRUE(ReadDemoScript()) << "examples/demo/" SCRIPT_NAME " is missing or stops early";
  std::set<std::pair<unsigned, unsigned>> kinds;  // bits a pixel, compression
  int pictures = 0;
  for (const Page& page : pages) {
    if (page.file[0] == '\0') continue;
    SCOPED_TRACE(page.file);
    ++pictures;
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(LoadFileBytes(kDemoDir + page.file, &file));
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    ASSERT_EQ(Le(file, 14, 4), 40u) << "a BITMAPINFOHEADER";
    const auto width = std::int32_t(Le(file, 18, 4)), height = std::int32_t(Le(file, 22, 4));
    const unsigned bits = Le(file, 28, 2), compression = Le(file, 30, 4), used = Le(file, 46, 4);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0) << "bottom row first";
    kinds.insert({bits, compression});

    // The player looks for the pixel bits right behind the colour table.
    const std::uint32_t colours = used ? used : (bits <= 8 ? 1u << bits : 0u);
    const std::uint32_t offset = 14 + 40 + 4 * colours;
    ASSERT_EQ(Le(file, 10, 4), offset);
    ASSERT_LT(offset, file.size());

    engine::Surface surface(width, height, 0x00FF00FF);
    const engine::DibBlit blit{0, 0, width, height, 0, 0, 0, unsigned(height)};
    const engine::Span header{file.data() + 14, file.data() + offset};
    const engine::Span pixelBits{file.data() + offset, file.data() + file.size()};
    EXPECT_EQ(engine::DrawDib(surface, surface.bounds(), blit, header, pixelBits), height);
    const bool plain = std::all_of(surface.pixels.begin(), surface.pixels.end(),
                                   [&](std::uint32_t p) { return p == surface.pixels[0]; });
    const std::string shown = FailurePicturePath(page.file);
    EXPECT_FALSE(plain) << "written to " << shown;
    if (plain) WritePng(surface, shown);

    ExpectHotspotsOnPicture(page, width, height);
  }
  EXPECT_GE(pictures, 6);
  const std::pair<unsigned, unsigned> kEveryKind[] = {{1, 0}, {4, 0}, {8, 0}, {8, 1}, {24, 0}};
  for (const auto& kind : kEveryKind) {
    EXPECT_TRUE(kinds.count(kind)) << kind.first << " bits, compression " << kind.second;
  }
  std::fill(std::begin(pages), std::end(pages), Page{});
}

}  // namespace
}  // namespace dovra::test
