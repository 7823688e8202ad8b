// Making a DIB's palette and selecting it into a device context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap/dib_palette.h"
#include "bitmap_fixture.h"
#include "gdi/dc.h"
#include "gdi/objects.h"

namespace dovra::test {
namespace {

using DibPaletteTest = ScratchDirTest;

std::uint32_t EntryColour(const PALETTEENTRY& e) {
  return std::uint32_t(e.peRed) << 16 | std::uint32_t(e.peGreen) << 8 | e.peBlue;
}

// The palette's colours as 0xRRGGBB, with every flag checked to be 0.
std::vector<std::uint32_t> ColoursOf(HPALETTE palette) {
  std::vector<std::uint32_t> colours;
  const gdi::Object* object = gdi::FindObject(palette);
  if (object == nullptr || object->kind != gdi::ObjectKind::kPalette) return colours;
  for (const PALETTEENTRY& e : object->entries) {
    EXPECT_EQ(e.peFlags, 0);
    colours.push_back(EntryColour(e));
  }
  return colours;
}

std::vector<std::uint32_t> Colours(int count) {
  std::vector<std::uint32_t> colours;
  for (int i = 0; i < count; ++i)
    colours.push_back(std::uint32_t(i * 0x010305 + 0x400000 * (i & 1)) & 0xFFFFFF);
  return colours;
}

// Makes the palette of a block of `dib` and returns its colours; the block and palette go.
std::vector<std::uint32_t> PaletteColours(const std::string& dib, std::vector<std::string>* boxes) {
  HGLOBAL block = BlockOf(dib);
  HPALETTE palette = 0;
  *boxes = BoxesShownBy([&] { palette = MakeDibPalette(block); });
  std::vector<std::uint32_t> colours = ColoursOf(palette);
  if (palette) DeleteObject(palette);
  GlobalFree(block);
  return colours;
}

BmpSpec WithColours(BmpSpec spec, int count) {
  spec.colours = Colours(count);
  return spec;
}

TEST_F(DibPaletteTest, ColoursComeFromTheTable) {
  struct Case {
    const char* what;
    std::string dib;
    std::vector<std::uint32_t> expected;
  };
  std::vector<std::uint32_t> first256 = Colours(256);
  std::string big = DibBytes(WithColours(Picture(1, 1, 24, false, 300), 300));
  // Core layout behind a 108-byte size field: the entries are read from byte 12 on, over
  // the header's zero padding and into the table that follows it.
  BmpSpec v4 = Picture(1, 1, 8, /*coreHeader=*/true);
  v4.sizeField = 108;
  std::string header108 = DibBytes(v4);
  std::vector<std::uint32_t> triples;
  for (int i = 0; i < 256; ++i) {
    auto at = [&](int k) { return std::uint32_t(std::uint8_t(header108[12 + 3 * i + k])); };
    triples.push_back(at(2) << 16 | at(1) << 8 | at(0));
  }

  const Case cases[] = {
      {"monochrome", DibBytes(WithColours(Picture(8, 1, 1), 2)), Colours(2)},
      {"4-bit core", DibBytes(WithColours(Picture(2, 1, 4, true), 16)), Colours(16)},
      {"8-bit info", DibBytes(WithColours(Picture(2, 1, 8), 256)), first256},
      {"24-bit naming 5 colours", DibBytes(WithColours(Picture(1, 1, 24, false, 5), 5)),
       Colours(5)},
      {"300 colours held to 256", big, first256},
      {"size 108", header108, triples},
      {"24-bit without a table", DibBytes(Picture(3, 3, 24)), {}},
      {"fourteen zero bytes", std::string(14, '\0'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> boxes;
    EXPECT_EQ(PaletteColours(c.dib, &boxes), c.expected);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(DibPaletteTest, ATableCutByTheBlockGivesTheEntriesItHolds) {
  // biClrUsed says 3,000,000; the block holds 20 entries and 16 bytes of bits.
  std::string dib = DibBytes(WithColours(Picture(4, 4, 8, false, 20), 20));
  std::uint32_t millions = 3'000'000;
  for (int i = 0; i < 4; ++i) dib[32 + i] = char(millions >> (8 * i));
  std::vector<std::string> boxes;
  std::vector<std::uint32_t> colours = PaletteColours(dib, &boxes);
  ASSERT_EQ(colours.size(), 24u);
  EXPECT_EQ(std::vector<std::uint32_t>(colours.begin(), colours.begin() + 20), Colours(20));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DibPaletteTest, NoBlockNoPalette) {
  EXPECT_EQ(MakeDibPalette(0), 0u);
  EXPECT_EQ(MakeDibPalette(987654), 0u);
}

TEST_F(DibPaletteTest, NoMemoryForTheRecordIsReportedAndTheBlockUnlocked) {
  HGLOBAL block = BlockOf(DibBytes(Picture(2, 2, 8)));
  testing::FailGlobalAllocAfter(0);
  HPALETTE palette = 0;
  std::vector<std::string> boxes = BoxesShownBy([&] { palette = MakeDibPalette(block); });
  testing::FailGlobalAllocAfter(-1);
  EXPECT_EQ(palette, 0u);
  EXPECT_EQ(boxes, std::vector<std::string>{"Couldn't allocate memory for LOGPALETTE!"});
  GlobalLock(block);
  EXPECT_FALSE(GlobalUnlock(block)) << "the DIB block was left locked";
  GlobalFree(block);
}

LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(DibPaletteTest, UseSelectsThePaletteOrDeletesIt) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainWindowProc;
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = "DovraPaletteTest";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("DovraPaletteTest", "", WS_POPUP, 0, 0, 64, 64, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0u);
  HGLOBAL mono = BlockOf(DibBytes(WithColours(Picture(8, 1, 1), 2)));
  HGLOBAL trueColour = BlockOf(DibBytes(Picture(1, 1, 24)));

  HDC dc = GetDC(hwnd);
  HPALETTE palette = UseDibPalette(dc, mono);
  ASSERT_NE(palette, 0u);
  EXPECT_EQ(gdi::FindDeviceContext(dc)->palette, palette);
  EXPECT_EQ(ColoursOf(palette), Colours(2));
  EXPECT_EQ(UseDibPalette(dc, trueColour), 0u);
  EXPECT_EQ(gdi::FindDeviceContext(dc)->palette, palette);
  ReleaseDC(hwnd, dc);
  DeleteObject(palette);

  int objects = testing::LiveGdiObjects();
  EXPECT_EQ(UseDibPalette(0, mono), 0u);
  EXPECT_EQ(UseDibPalette(dc, 0), 0u);
  EXPECT_EQ(UseDibPalette(dc, mono), 0u) << "a context given back takes no palette";
  EXPECT_EQ(testing::LiveGdiObjects(), objects);

  GlobalFree(mono);
  GlobalFree(trueColour);
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace dovra::test
