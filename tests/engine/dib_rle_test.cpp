// The RLE8 and RLE4 decoder on hand-made streams: runs, escapes, and streams that leave the
// picture or end early. Each picture is 4x3, drawn on a 5x4 surface; palette index i is the
// letter 'a' + i.
#include <gtest/gtest.h>

#include "engine/dib.h"
#include "engine/dib_fixture.h"
#include "support/pictures.h"

namespace dovra::test {
namespace {

using engine::DibBlit;

constexpr std::uint32_t kRle8 = 1, kRle4 = 2;
constexpr DibBlit kWhole = {0, 0, 4, 3, 0, 0, 0, 3};

struct RleCase {
  const char* name;
  std::uint32_t compression;
  std::vector<std::uint8_t> stream;
  std::vector<std::string> expected;
  int rows;
  DibBlit blit = kWhole;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const RleCase& c, std::ostream* os) {
  *os << c.name;
}

class DibRle : public ::testing::TestWithParam<RleCase> {};

TEST_P(DibRle, DecodesStream) {
  const RleCase& c = GetParam();
  std::vector<std::uint8_t> header =
      LetterHeader(4, 3, c.compression == kRle8 ? 8 : 4, c.compression);
  engine::Surface surface = SurfaceOf({".....", ".....", ".....", "....."});
  EXPECT_EQ(engine::DrawDib(surface, surface.bounds(), c.blit, SpanOf(header), SpanOf(c.stream)),
            c.rows);
  EXPECT_TRUE(SurfacesMatch(surface, SurfaceOf(c.expected)));
}

// With the background still due ('.'), every pixel the stream leaves alone gets it, and the
// surface ends as it would have with the background put down first.
TEST_P(DibRle, DecodesStreamOverBackground) {
  const RleCase& c = GetParam();
  std::vector<std::uint8_t> header =
      LetterHeader(4, 3, c.compression == kRle8 ? 8 : 4, c.compression);
  engine::Surface surface = SurfaceOf({"xxxxx", "xxxxx", "xxxxx", "xxxxx"});
  EXPECT_EQ(engine::DrawDibOver(surface, surface.bounds(), c.blit, SpanOf(header), SpanOf(c.stream),
                                LetterColour('.')),
            c.rows);
  EXPECT_TRUE(SurfacesMatch(surface, SurfaceOf(c.expected)));
}

// Literals and runs longer than the converters' and the fill's widest steps, clipped on both
// sides so that neither starts on its first stored pixel nor ends on its last.
TEST(DibRleWide, LongLiteralsAndRunsMatchTheirPixels) {
  constexpr int kWide = 250;
  auto letter = [](int i) { return char('a' + (i * 5) % 16); };
  std::vector<std::uint8_t> stream = {0, 150};
  for (int i = 0; i < 150; ++i) stream.push_back(std::uint8_t((i * 5) % 16));
  stream.insert(stream.end(), {100, 3, 0, 0, 200, 1, 50, 2, 0, 1});
  std::vector<std::uint8_t> header = LetterHeader(kWide, 2, 8, kRle8);

  std::string top(kWide, '.'), bottom(kWide, '.');
  for (int x = 0; x < 240; ++x) {
    const int stored = x + 5;
    top[x] = stored < 200 ? 'b' : 'c';
    bottom[x] = stored < 150 ? letter(stored) : 'd';
  }
  engine::Surface surface = SurfaceOf({std::string(kWide, '.'), std::string(kWide, '.')});
  const DibBlit blit = {0, 0, 240, 2, 5, 0, 0, 2};
  EXPECT_EQ(engine::DrawDib(surface, surface.bounds(), blit, SpanOf(header), SpanOf(stream)), 2);
  EXPECT_TRUE(SurfacesMatch(surface, SurfaceOf({top, bottom})));
}

// clang-format off
const RleCase kRleCases[] = {
    {"RunsAndLineEnds", kRle8, {2, 0, 2, 1, 0, 0, 4, 2, 0, 0, 1, 3, 0, 1},
     {"d....", "cccc.", "aabb.", "....."}, 3},
    {"RunPastRightEdgeIsCut", kRle8, {10, 0, 0, 0, 2, 1, 0, 1},
     {".....", "bb...", "aaaa.", "....."}, 2},
    {"RunsEndToEndThenOnePastTheClip", kRle8, {1, 0, 1, 1, 3, 2, 0, 1},
     {".....", ".....", "abc..", "....."}, 1, DibBlit{0, 0, 3, 3, 0, 0, 0, 3}},
    {"Delta", kRle8, {0, 2, 2, 1, 1, 2, 0, 1},
     {".....", "..c..", ".....", "....."}, 1},
    {"DeltaPastRightEdgeThenNextLine", kRle8, {0, 2, 5, 0, 1, 3, 0, 0, 1, 4, 0, 1},
     {".....", "e....", ".....", "....."}, 1},
    {"DeltaAboveTopEndsPicture", kRle8, {1, 0, 0, 2, 0, 10, 1, 1, 0, 1},
     {".....", ".....", "a....", "....."}, 1},
    {"AbsoluteRunIsPadded", kRle8, {0, 3, 0, 1, 2, 9, 1, 3, 0, 1},
     {".....", ".....", "abcd.", "....."}, 1},
    {"AbsoluteRunCutByDataEnd", kRle8, {0, 5, 0, 1},
     {".....", ".....", "ab...", "....."}, 1},
    {"DataEndsWithoutEndOfBitmap", kRle8, {2, 0},
     {".....", ".....", "aa...", "....."}, 1},
    {"DeltaCutByDataEnd", kRle8, {1, 0, 0, 2, 1},
     {".....", ".....", "a....", "....."}, 1},
    {"NothingAfterEndOfBitmap", kRle8, {1, 0, 0, 1, 1, 1},
     {".....", ".....", "a....", "....."}, 1},
    {"SourceOriginAndDestination", kRle8, {4, 0, 0, 0, 0, 4, 4, 5, 6, 7},
     {".....", ".....", "fg...", "aa..."}, 2, DibBlit{0, 2, 2, 2, 1, 0, 0, 3}},
    {"Rle4RunAlternatesNibbles", kRle4, {5, 0x12, 0, 1},
     {".....", ".....", "bcbc.", "....."}, 1},
    {"Rle4AbsoluteThenRun", kRle4, {0, 3, 0x01, 0x20, 1, 0x33, 0, 1},
     {".....", ".....", "abcd.", "....."}, 1},
    {"Rle4AbsoluteOddBytesPadded", kRle4, {0, 5, 0x01, 0x23, 0x40, 0x99, 0, 0, 1, 0x55, 0, 1},
     {".....", "f....", "abcd.", "....."}, 2},
    {"Rle4ClippedRunKeepsNibbleOrder", kRle4, {4, 0x12, 0, 3, 0x01, 0x23, 0, 1},
     {".....", ".....", "cbc..", "....."}, 1, DibBlit{0, 0, 3, 3, 1, 0, 0, 3}},
    {"Rle4ClippedAbsoluteKeepsNibbleOrder", kRle4, {0, 4, 0x01, 0x23, 0, 1},
     {".....", ".....", "bcd..", "....."}, 1, DibBlit{0, 0, 3, 3, 1, 0, 0, 3}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, DibRle, ::testing::ValuesIn(kRleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dovra::test
