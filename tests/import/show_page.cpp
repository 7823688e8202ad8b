#include "show_page.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "bitmap/bitmap_fixture.h"
#include "bitmap/dib_file.h"
#include "bitmap/dib_header.h"

namespace dovra::test {
namespace {

std::uint32_t Little(const char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | std::uint8_t(p[i]);
  return value;
}

// The colour of pixel x in a row of the DIB, read from its bits and colour table.
std::uint32_t DibPixel(const char* row, int x, const Page& page, const char* table,
                       DWORD entrySize) {
  if (page.bitCount == 24) return Little(row + 3 * x, 3);
  const int perByte = 8 / page.bitCount;
  const int shift = 8 - page.bitCount * (x % perByte + 1);
  const int index = (std::uint8_t(row[x / perByte]) >> shift) & ((1 << page.bitCount) - 1);
  return Little(table + index * entrySize, 3);
}

::testing::AssertionResult ReadDib(const char* dib, DWORD size, Page* page) {
  page->headerSize = Little(dib, 4);
  page->bitCount = int(Little(dib + 14, 2));
  page->compression = Little(dib + 16, 4);
  const int width = DibWidthInBlock(dib, size), height = DibHeightInBlock(dib, size);
  page->bottomUp = height > 0;
  const char* bits = DibPixelBitsInBlock(dib, size);
  const std::size_t stride = (std::size_t(width) * page->bitCount + 31) / 32 * 4;
  if (page->compression != 0 || width <= 0 || height <= 0 || bits == nullptr ||
      bits + stride * height > dib + size) {
    return ::testing::AssertionFailure()
           << "not an uncompressed bottom-up picture: " << width << " x " << height << ", "
           << page->bitCount << " bits, compression " << page->compression;
  }
  const char* table = DibPaletteTable(dib, size);
  const DWORD entrySize = DibColorEntrySize(dib, size);
  page->pixels = engine::Surface(width, height);
  for (int y = 0; y < height; ++y) {
    const char* row = bits + stride * (height - 1 - y);
    for (int x = 0; x < width; ++x)
      page->pixels.row(y)[x] = DibPixel(row, x, *page, table, entrySize);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult LoadPage(const std::string& name, Page* page) {
  HGLOBAL block = 0;
  std::vector<std::string> boxes = BoxesShownBy([&] { block = LoadDibFile(name.c_str()); });
  if (!boxes.empty()) return ::testing::AssertionFailure() << "the show says " << boxes.front();
  if (block == 0) return ::testing::AssertionFailure() << "the show can't load " << name;
  const char* dib = static_cast<const char*>(GlobalLock(block));
  ::testing::AssertionResult read = ReadDib(dib, GlobalSize(block), page);
  GlobalUnlock(block);
  GlobalFree(block);
  return read;
}

::testing::AssertionResult RegionIs(const engine::Surface& picture, Rect region,
                                    std::uint32_t colour, int tolerance, const std::string& what) {
  region = engine::Intersect(region, picture.bounds());
  engine::Surface part(region.width(), region.height());
  for (int y = 0; y < part.height; ++y)
    std::copy_n(picture.row(region.top + y) + region.left, part.width, part.row(y));
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  name += '.';
  for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return SurfacesMatch(part, engine::Surface(part.width, part.height, colour), tolerance, name);
}

}  // namespace dovra::test
