// DrawDib on hand-made pictures: placement and clipping, scan ranges, data cut short, colour
// masks, header forms, and the checked size helpers.
#include "engine/dib.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/dib_fixture.h"
#include "support/pictures.h"

namespace dovra::test {
namespace {

using engine::DibBlit;
using engine::DrawDib;
using engine::Rect;
using engine::Span;
using engine::Surface;

const std::vector<std::string> kLetters = {"abcd", "efgh", "ijkl"};  // 4x3, top row first
const Rect kWholeSurface = {0, 0, 5, 4};

// ---- Placement: source rectangle, orientation, scan range, clipping ----

struct PlaceCase {
  const char* name;
  bool topDown;
  DibBlit blit;  // bits hold scan lines startScan .. startScan + scanLines - 1
  Rect clip;
  int keepBytes;                      // bytes of those bits given to DrawDib; -1 for all
  std::vector<std::string> expected;  // 5x4 surface
  int rows;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class DibPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(DibPlacement, DrawsExpectedPixels) {
  const PlaceCase& c = GetParam();
  std::vector<std::uint8_t> header = LetterHeader(4, c.topDown ? -3 : 3, 8);
  std::vector<std::uint8_t> stored = LetterBits8(kLetters, c.topDown);
  std::size_t first = std::min<std::size_t>(c.blit.startScan * 4u, stored.size());
  std::size_t last =
      std::min<std::size_t>((c.blit.startScan + c.blit.scanLines) * 4ull, stored.size());
  std::vector<std::uint8_t> bits(stored.begin() + first, stored.begin() + last);
  if (c.keepBytes >= 0) bits.resize(c.keepBytes);

  Surface surface = SurfaceOf({".....", ".....", ".....", "....."});
  EXPECT_EQ(DrawDib(surface, c.clip, c.blit, SpanOf(header), SpanOf(bits)), c.rows);
  EXPECT_TRUE(SurfacesMatch(surface, SurfaceOf(c.expected)));
}

// DibBlit fields: xDest, yDest, width, height, xSrc, ySrc, startScan, scanLines.
// clang-format off
const PlaceCase kPlaceCases[] = {
    {"Whole", false, {0, 0, 4, 3, 0, 0, 0, 3}, kWholeSurface, -1,
     {"abcd.", "efgh.", "ijkl.", "....."}, 3},
    {"NegativeDestination", false, {-1, -1, 4, 3, 0, 0, 0, 3}, kWholeSurface, -1,
     {"fgh..", "jkl..", ".....", "....."}, 2},
    {"PastSurfaceEdges", false, {3, 2, 4, 3, 0, 0, 0, 3}, kWholeSurface, -1,
     {".....", ".....", "...ab", "...ef"}, 2},
    {"ClipRect", false, {0, 0, 4, 3, 0, 0, 0, 3}, {1, 1, 3, 3}, -1,
     {".....", ".fg..", ".jk..", "....."}, 2},
    {"ClipBeyondSurface", false, {1, 1, 4, 3, 0, 0, 0, 3}, {-9, -9, 99, 99}, -1,
     {".....", ".abcd", ".efgh", ".ijkl"}, 3},
    {"SourceOrigin", false, {0, 0, 2, 2, 1, 1, 0, 3}, kWholeSurface, -1,
     {"bc...", "fg...", ".....", "....."}, 2},
    // A bottom-up source taller than the picture puts the picture at its bottom.
    {"SourceLargerThanPicture", false, {1, 0, 10, 4, 0, 0, 0, 3}, kWholeSurface, -1,
     {".....", ".abcd", ".efgh", ".ijkl"}, 3},
    {"ScanRangeMiddleRow", false, {0, 0, 4, 3, 0, 0, 1, 1}, kWholeSurface, -1,
     {".....", "efgh.", ".....", "....."}, 1},
    {"ScanRangeMeetsSourceRange", false, {0, 0, 4, 2, 0, 1, 0, 2}, kWholeSurface, -1,
     {".....", "efgh.", ".....", "....."}, 1},
    {"ShortBitsDrawCompletePixels", false, {0, 0, 4, 3, 0, 0, 0, 3}, kWholeSurface, 10,
     {"ab...", "efgh.", "ijkl.", "....."}, 3},
    {"ShortBitsEndOnRowBoundary", false, {0, 0, 4, 3, 0, 0, 0, 3}, kWholeSurface, 4,
     {".....", ".....", "ijkl.", "....."}, 1},
    {"NoBits", false, {0, 0, 4, 3, 0, 0, 0, 3}, kWholeSurface, 0,
     {".....", ".....", ".....", "....."}, 0},
    {"NegativeWidth", false, {0, 0, -4, 3, 0, 0, 0, 3}, kWholeSurface, -1,
     {".....", ".....", ".....", "....."}, 0},
    {"NegativeHeight", false, {0, 0, 4, -3, 0, 0, 0, 3}, kWholeSurface, -1,
     {".....", ".....", ".....", "....."}, 0},
    // The show passes the low 16 bits of the header's width and height.
    {"TopDownShowCall", true, {0, 0, 4, 65533, 0, 0, 0, 65533}, kWholeSurface, -1,
     {"abcd.", "efgh.", "ijkl.", "....."}, 3},
    {"TopDownSourceOrigin", true, {0, 0, 4, 2, 0, 1, 0, 3}, kWholeSurface, -1,
     {"efgh.", "ijkl.", ".....", "....."}, 2},
    {"TopDownScanRange", true, {0, 0, 4, 3, 0, 0, 2, 1}, kWholeSurface, -1,
     {".....", ".....", "ijkl.", "....."}, 1},
    {"TopDownShortBits", true, {0, 1, 4, 3, 0, 0, 0, 3}, kWholeSurface, 7,
     {".....", "abcd.", "efg..", "....."}, 2},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, DibPlacement, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A background still due: the picture over it, the background wherever it is not ----

struct OverCase {
  const char* name;
  int keepBytes;  // of the three stored rows, bottom row first; -1 for all
  std::vector<std::string> expected;
  int rows;
};

void PrintTo(const OverCase& c, std::ostream* os) {
  *os << c.name;
}

class DibOver : public ::testing::TestWithParam<OverCase> {};

TEST_P(DibOver, FillsWhatThePictureLeaves) {
  const OverCase& c = GetParam();
  std::vector<std::uint8_t> header = LetterHeader(4, 3, 8);
  std::vector<std::uint8_t> bits = LetterBits8(kLetters, false);
  if (c.keepBytes >= 0) bits.resize(c.keepBytes);

  Surface surface = SurfaceOf({"xxxxx", "xxxxx", "xxxxx", "xxxxx"});
  EXPECT_EQ(engine::DrawDibOver(surface, kWholeSurface, {0, 0, 4, 3, 0, 0, 0, 3}, SpanOf(header),
                                SpanOf(bits), LetterColour('.')),
            c.rows);
  EXPECT_TRUE(SurfacesMatch(surface, SurfaceOf(c.expected)));
}

const OverCase kOverCases[] = {
    {"Whole", -1, {"abcd.", "efgh.", "ijkl.", "....."}, 3},
    {"TopRowCutShort", 10, {"ab...", "efgh.", "ijkl.", "....."}, 3},
    {"MiddleRowCutShort", 6, {".....", "ef...", "ijkl.", "....."}, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, DibOver, ::testing::ValuesIn(kOverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Data cut inside a pixel: only whole pixels are drawn, at every depth ----

struct CutCase {
  unsigned bitCount;
  int width;
  int keepBytes;
  int drawn;  // pixels expected from the left
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.bitCount << " bits, " << c.keepBytes << " bytes";
}

class DibCutRow : public ::testing::TestWithParam<CutCase> {};

TEST_P(DibCutRow, DrawsOnlyWholePixels) {
  const CutCase& c = GetParam();
  std::vector<std::uint8_t> header = LetterHeader(c.width, 1, c.bitCount);
  for (int i = 0; i < 16; ++i) PutLe(&header, 40 + 4 * i, 0xFFFFFF, 4);  // every index white
  // All ones is white in every format; at 8 bits it would index past the 16 colours.
  std::vector<std::uint8_t> bits(c.keepBytes, c.bitCount == 8 ? 0x0F : 0xFF);

  Surface surface(c.width, 1, 0x123456);
  DibBlit blit{0, 0, c.width, 1, 0, 0, 0, 1};
  EXPECT_EQ(DrawDib(surface, surface.bounds(), blit, SpanOf(header), SpanOf(bits)),
            c.drawn > 0 ? 1 : 0);
  Surface expected(c.width, 1, 0x123456);
  for (int x = 0; x < c.drawn; ++x) expected.row(0)[x] = 0xFFFFFF;
  EXPECT_TRUE(SurfacesMatch(surface, expected));
}

INSTANTIATE_TEST_SUITE_P(Depths, DibCutRow,
                         ::testing::Values(CutCase{1, 12, 1, 8}, CutCase{4, 5, 2, 4},
                                           CutCase{8, 5, 3, 3}, CutCase{16, 3, 3, 1},
                                           CutCase{24, 6, 17, 5}, CutCase{24, 3, 2, 0},
                                           CutCase{32, 3, 7, 1}),
                         [](const auto& info) {
                           return std::to_string(info.param.bitCount) + "bit_" +
                                  std::to_string(info.param.keepBytes) + "bytes";
                         });

// ---- Direct colours: default layouts and bit-field masks ----

struct MaskCase {
  const char* name;
  unsigned bitCount;
  std::uint32_t compression;
  std::uint32_t headerSize;  // 40: masks follow the header; 52 and up: masks inside it
  std::uint32_t masks[3];
  std::uint32_t stored;
  std::uint32_t expected;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << c.name;
}

class DibMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(DibMasks, ConvertsPixel) {
  const MaskCase& c = GetParam();
  std::vector<std::uint8_t> header(c.headerSize, 0);
  PutLe(&header, 0, c.headerSize, 4);
  PutLe(&header, 4, 1, 4);
  PutLe(&header, 8, 1, 4);
  PutLe(&header, 14, c.bitCount, 2);
  PutLe(&header, 16, c.compression, 4);
  std::size_t maskAt = c.headerSize >= 52 ? 40 : c.headerSize;
  for (int i = 0; i < 3; ++i) PutLe(&header, maskAt + 4 * i, c.masks[i], 4);
  std::vector<std::uint8_t> bits(4, 0);
  PutLe(&bits, 0, c.stored, c.bitCount / 8);

  Surface surface(1, 1, 0xABCDEF);
  EXPECT_EQ(
      DrawDib(surface, surface.bounds(), {0, 0, 1, 1, 0, 0, 0, 1}, SpanOf(header), SpanOf(bits)),
      1);
  EXPECT_EQ(surface.at(0, 0), c.expected) << std::hex << "got 0x" << surface.at(0, 0);
}

// clang-format off
const MaskCase kMaskCases[] = {
    {"Rgb555White", 16, 0, 40, {}, 0x7FFF, 0xFFFFFF},
    // Narrow channels repeat their top bits: 00001 -> 00001000, 10000 -> 10000100.
    {"Rgb555Widened", 16, 0, 40, {}, 0x4201, 0x848408},
    {"Rgb565Widened", 16, 3, 40, {0xF800, 0x07E0, 0x001F}, 0x8410, 0x848284},
    {"Rgb565White", 16, 3, 40, {0xF800, 0x07E0, 0x001F}, 0xFFFF, 0xFFFFFF},
    {"OneBitChannels", 16, 3, 40, {0x8000, 0x4000, 0x0001}, 0x8001, 0xFF00FF},
    {"ZeroMaskReadsZero", 16, 3, 40, {0xFF00, 0x00FF, 0}, 0x1234, 0x123400},
    {"MasksInsideLongHeader", 16, 3, 56, {0xF800, 0x07E0, 0x001F}, 0xF800, 0xFF0000},
    {"Xrgb32IgnoresTopByte", 32, 0, 40, {}, 0xFF123456, 0x123456},
    {"Rgb32Reordered", 32, 3, 40, {0xFF000000, 0x00000FF0, 0x00FF0000}, 0x11223344, 0x113422},
    {"WideMasksKeepTop8", 32, 3, 124, {0x3FF00000, 0x000FFC00, 0x000003FF},
     (0x3FFu << 20) | (0x200u << 10) | 0x0FF, 0xFF803F},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, DibMasks, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Header forms that draw, and headers that draw nothing ----

struct HeaderCase {
  const char* name;
  std::function<void(std::vector<std::uint8_t>* header)> change;
  int headerBytes;  // header span length; -1 for all of it
  int rows;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << c.name;
}

class DibHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DibHeader, DrawsOrRefuses) {
  const HeaderCase& c = GetParam();
  std::vector<std::uint8_t> header = LetterHeader(4, 3, 8);
  c.change(&header);
  std::vector<std::uint8_t> bits = LetterBits8(kLetters, false);
  Span headerSpan = SpanOf(header);
  if (c.headerBytes >= 0) headerSpan.end = headerSpan.begin + c.headerBytes;

  Surface surface = SurfaceOf({".....", ".....", ".....", "....."});
  EXPECT_EQ(DrawDib(surface, kWholeSurface, {0, 0, 4, 3, 0, 0, 0, 3}, headerSpan, SpanOf(bits)),
            c.rows);
  auto expected = c.rows ? std::vector<std::string>{"abcd.", "efgh.", "ijkl.", "....."}
                         : std::vector<std::string>{".....", ".....", ".....", "....."};
  EXPECT_TRUE(SurfacesMatch(surface, SurfaceOf(expected)));
}

// The letters picture with its header grown to `size` bytes, colour table moved behind it.
std::function<void(std::vector<std::uint8_t>*)> Resize(std::uint32_t size) {
  return [size](std::vector<std::uint8_t>* h) { *h = LetterHeader(4, 3, 8, 0, size); };
}
std::function<void(std::vector<std::uint8_t>*)> Set(std::size_t at, std::uint32_t v, int n) {
  return [=](std::vector<std::uint8_t>* h) { PutLe(h, at, v, n); };
}

// clang-format off
const HeaderCase kHeaderCases[] = {
    {"Info40", Set(0, 40, 4), -1, 3},
    {"Info52", Resize(52), -1, 3},
    {"NewerForm200", Resize(200), -1, 3},
    {"SizeBetweenForms", Resize(66), -1, 0},
    {"SizeBelowCore", Set(0, 11, 4), -1, 0},
    {"SizePastHeaderSpan", Set(0, 40, 4), 39, 0},
    {"BitCount0", Set(14, 0, 2), -1, 0},
    {"BitCount2", Set(14, 2, 2), -1, 0},
    {"BitCount33", Set(14, 33, 2), -1, 0},
    {"UnknownCompression", Set(16, 4, 4), -1, 0},
    {"Rle4On8Bits", Set(16, 2, 4), -1, 0},
    {"BitfieldsOn8Bits", Set(16, 3, 4), -1, 0},
    {"ZeroWidth", Set(4, 0, 4), -1, 0},
    {"NegativeWidth", Set(4, std::uint32_t(-4), 4), -1, 0},
    {"ZeroHeight", Set(8, 0, 4), -1, 0},
    {"MostNegativeHeight", Set(8, 0x80000000u, 4), -1, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, DibHeader, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DibPalette, IndicesPastTheTableOrTheHeaderDrawBlack) {
  std::vector<std::uint8_t> header = LetterHeader(4, 1, 8);
  std::vector<std::uint8_t> bits = {0, 1, 2, 200};
  Surface surface(4, 1, 0x123456);
  DibBlit blit{0, 0, 4, 1, 0, 0, 0, 1};

  PutLe(&header, 32, 2, 4);  // two colours used
  DrawDib(surface, surface.bounds(), blit, SpanOf(header), SpanOf(bits));
  Surface expected = SurfaceOf({"ab.."});
  expected.row(0)[2] = expected.row(0)[3] = 0;
  EXPECT_TRUE(SurfacesMatch(surface, expected));

  // Sixteen colours declared, but the header's memory ends inside the second entry.
  PutLe(&header, 32, 16, 4);
  DrawDib(surface, surface.bounds(), blit, {header.data(), header.data() + 40 + 6}, SpanOf(bits));
  expected = SurfaceOf({"a..."});
  for (int x = 1; x < 4; ++x) expected.row(0)[x] = 0;
  EXPECT_TRUE(SurfacesMatch(surface, expected));
}

TEST(DibCore, ReadsTriplesAfterTwelveByteHeader) {
  std::vector<std::uint8_t> header = {12,   0,    0,    0,    2,    0,
                                      1,    0,    1,    0,    1,    0,  // 2x1, 1 bit
                                      0x30, 0x20, 0x10, 0x60, 0x50, 0x40};
  std::vector<std::uint8_t> bits = {0x40, 0, 0, 0};  // pixels 0, 1
  Surface surface(2, 1);
  EXPECT_EQ(
      DrawDib(surface, surface.bounds(), {0, 0, 2, 1, 0, 0, 0, 1}, SpanOf(header), SpanOf(bits)),
      1);
  EXPECT_EQ(surface.at(0, 0), 0x102030u);
  EXPECT_EQ(surface.at(1, 0), 0x405060u);
}

// ---- Checked sizes ----

struct SizeCase {
  std::int64_t width, height;
  unsigned bitCount;
  bool rowOk;
  std::size_t rowBytes;
  bool imageOk;
  std::size_t imageBytes;
};

TEST(DibSizes, RowAndImageBytesAreCheckedForOverflow) {
  const SizeCase cases[] = {
      {127, 64, 24, true, 384, true, 24576},
      {127, 64, 1, true, 16, true, 1024},
      {0, 5, 8, true, 0, true, 0},
      {3000000, 2000000, 24, true, 9000000, true, 18000000000000},
      {INT64_MAX, 1, 32, false, 0, false, 0},
      {INT64_MAX / 32, 1, 32, true, std::size_t(INT64_MAX / 32) * 4, true,
       std::size_t(INT64_MAX / 32) * 4},
      {std::int64_t(1) << 40, std::int64_t(1) << 40, 32, true, std::size_t(1) << 42, false, 0},
      {-1, 1, 8, false, 0, false, 0},
      {1, -1, 8, true, 4, false, 0},
      {1, 1, 0, false, 0, false, 0},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << "x" << c.bitCount);
    std::size_t row = 7, image = 7;
    ASSERT_EQ(engine::DibRowBytes(c.width, c.bitCount, &row), c.rowOk);
    if (c.rowOk) {
      EXPECT_EQ(row, c.rowBytes);
    }
    ASSERT_EQ(engine::DibImageBytes(c.width, c.height, c.bitCount, &image), c.imageOk);
    if (c.imageOk) {
      EXPECT_EQ(image, c.imageBytes);
    }
  }
}

}  // namespace
}  // namespace dovra::test
