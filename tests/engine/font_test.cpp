/*
 * Loads, measures and draws the system font, then reads pixels back from small surfaces to check
 * the result. The fixture loads the font before each test, so measuring and drawing have one to
 * work with. The helpers pass black as the text colour and red as the default background, so a
 * scan for black finds the ink. Most expected pictures are built in the test: a word is compared
 * with its letters, and clipped text with the same text drawn whole on a larger surface.
 */
#include "engine/font.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/font_file.h"
#include "png/png_file.h"
#include "support/pictures.h"
#include "support/scratch_dir.h"

namespace dovra::engine {
namespace {

constexpr std::uint32_t kBlack = Pixel(0, 0, 0);
constexpr std::uint32_t kWhite = Pixel(255, 255, 255);
constexpr std::uint32_t kGreen = Pixel(0, 160, 0);
constexpr std::uint32_t kRed = Pixel(255, 0, 0);

int Width(const std::string& text) {
  return TextWidth(text.data(), int(text.size()));
}

void Draw(Surface& s, const Rect& clip, int x, int y, const std::string& text, bool opaque,
          std::uint32_t background = kRed) {
  DrawText(s, clip, x, y, text.data(), int(text.size()), kBlack, background, opaque);
}

// The smallest rectangle holding every pixel of `colour`; empty when there is none.
Rect BoxOf(const Surface& s, std::uint32_t colour) {
  // The box starts inside out, so the first match sets all four edges. Right and bottom are
  // exclusive: a single match at (3, 4) gives {3, 4, 4, 5}. With no match it stays inverted and is
  // returned as a plain Rect{}.
  Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (s.at(x, y) != colour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  return box.empty() ? Rect{} : box;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here keeps the test body from running, so no test measures or draws without
    // a font.
    ASSERT_TRUE(LoadSystemFont(&error)) << error;
  }
};

TEST_F(FontTest, HasTheCellOfTheClassicSystemFont) {
  const FontMetrics& m = SystemFontMetrics();
  EXPECT_EQ(m.height, 16);
  EXPECT_EQ(m.ascent, 13);
  EXPECT_EQ(m.avgCharWidth, 8);  // dialog units of 2 x 2 pixels
  std::string error = "untouched";
  // SetUp has already loaded the font, so this is a repeated load, which must succeed too.
  EXPECT_TRUE(LoadSystemFont(&error));
}

TEST_F(FontTest, TextWidthIsTheSumOfProportionalAdvances) {
  EXPECT_LT(Width("i"), Width("W"));
  // Equality holds only while advances are plain sums; kerning between letter pairs would break
  // it, and with it the letter-by-letter drawing test below.
  EXPECT_EQ(Width("Dovra"), Width("D") + Width("o") + Width("v") + Width("r") + Width("a"));
  EXPECT_EQ(Width(""), 0);
  EXPECT_EQ(TextWidth("Dovra", -1), 0);
  EXPECT_EQ(TextWidth(nullptr, 3), 0);
  for (int byte = 1; byte < 256; ++byte) {
    // Where char is signed, bytes from 128 up become negative here, so the width lookup must cope
    // with negative char values.
    const char c = char(byte);
    EXPECT_GT(TextWidth(&c, 1), 0) << "byte " << byte;
  }
}

TEST_F(FontTest, DrawsSolidInkInsideTheCellOnTheBaseline) {
  const int x = 7, y = 5;
  Surface s(80, 30, kWhite);
  Draw(s, s.bounds(), x, y, "Dovra", false);
  const Rect cell{x, y, x + Width("Dovra"), y + 16};
  const Rect ink = BoxOf(s, kBlack);
  ASSERT_FALSE(ink.empty());
  EXPECT_TRUE(Contains(cell, ink));
  // The assertion ends the test at the first bad pixel instead of reporting up to 80 x 30 of them.
  for (std::uint32_t p : s.pixels) ASSERT_TRUE(p == kBlack || p == kWhite) << "blended pixel";

  Surface capital(40, 30, kWhite), descender(40, 30, kWhite);
  Draw(capital, capital.bounds(), x, y, "D", false);
  Draw(descender, descender.bounds(), x, y, "g", false);
  // The bottom edge is exclusive: with y = 5 and an ascent of 13 it is 18, so the last inked row
  // of the capital is 17.
  EXPECT_EQ(BoxOf(capital, kBlack).bottom, y + 13) << "capitals stand on the baseline";
  EXPECT_GT(BoxOf(descender, kBlack).bottom, y + 13) << "descenders go below it";
  if (HasFailure()) WritePng(s, test::FailurePicturePath("FontTest.Dovra.actual"));
}

TEST_F(FontTest, AWordLooksLikeItsLettersSetSideBySide) {
  const std::string word = "Dovra, quick jumps!";
  Surface whole(200, 20, kWhite), letters(200, 20, kWhite);
  Draw(whole, whole.bounds(), 3, 2, word, false);
  int pen = 3;
  for (char c : word) {
    Draw(letters, letters.bounds(), pen, 2, std::string(1, c), false);
    // The pen moves by the measured width, so this also ties TextWidth to the advances DrawText
    // uses.
    pen += Width(std::string(1, c));
  }
  EXPECT_TRUE(test::SurfacesMatch(whole, letters));
}

TEST_F(FontTest, OpaqueTextFillsExactlyItsCell) {
  const int x = 5, y = 4;
  const Rect cell{x, y, x + Width("Dovra"), y + 16};
  for (bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "opaque" : "transparent");
    Surface s(70, 26, kGreen);
    Draw(s, s.bounds(), x, y, "Dovra", opaque);
    Surface expected(70, 26, kGreen);
    if (opaque) FillRect(expected, cell, kRed);
    for (int py = 0; py < s.height; ++py) {
      for (int px = 0; px < s.width; ++px) {
        const bool inCell =
            px >= cell.left && px < cell.right && py >= cell.top && py < cell.bottom;
        // Ink is copied from the result, so glyph shapes are not judged here. Black outside the
        // cell is not copied and shows up as a mismatch, as does a wrong background colour.
        if (inCell && s.at(px, py) == kBlack) expected.row(py)[px] = kBlack;
      }
    }
    // Without this check, transparent text that drew nothing would match the plain green surface.
    EXPECT_FALSE(BoxOf(s, kBlack).empty());
    EXPECT_TRUE(test::SurfacesMatch(s, expected));
  }
}

// Clipped text must look exactly like the same text drawn unclipped on a larger surface, seen
// through the clip; everything outside the clip keeps its colour.
TEST_F(FontTest, ClippingShowsTheUnclippedTextThroughTheClip) {
  struct Case {
    const char* name;
    int x, y;
    Rect clip;
  };
  const Rect all{0, 0, 40, 24};
  const Case cases[] = {
      {"negative_x", -7, 3, all},
      {"past_right_edge", 30, 3, all},
      {"above_top", 5, -6, all},
      {"past_bottom", 5, 15, all},
      {"far_up_left", -30, -10, all},
      {"small_clip", 1, 4, {6, 6, 20, 12}},
      {"clip_beyond", 2, 2, {-9, -9, 99, 99}},
      {"inverted_clip", 2, 2, {20, 20, 10, 10}},
  };
  const std::string text = "Dovra gj";
  // The margin keeps the shifted origin positive even for far_up_left, where (-30, -10) becomes
  // (50, 70), so the reference text is not cut at the left or top.
  const int margin = 80;
  const std::uint32_t grey = Pixel(128, 128, 128);
  for (const Case& c : cases) {
    for (bool opaque : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (opaque ? " opaque" : ""));
      Surface big(40 + 2 * margin, 24 + 2 * margin, grey);
      Draw(big, big.bounds(), c.x + margin, c.y + margin, text, opaque);
      Surface expected(40, 24, grey);
      // Intersecting with the surface keeps the copy in range when the clip is larger, as in
      // clip_beyond. The inverted clip leaves nothing to copy, so all grey is expected.
      const Rect seen = Intersect(c.clip, expected.bounds());
      for (int y = seen.top; y < seen.bottom; ++y)
        for (int x = seen.left; x < seen.right; ++x)
          expected.row(y)[x] = big.at(x + margin, y + margin);

      Surface actual(40, 24, grey);
      Draw(actual, c.clip, c.x, c.y, text, opaque);
      EXPECT_TRUE(test::SurfacesMatch(
          actual, expected, 0, std::string("FontClip_") + c.name + (opaque ? "_opaque" : "")));
    }
  }
}

TEST_F(FontTest, TextFarOffTheSurfaceDrawsNothing) {
  const int w = Width("Dovra");
  // Near INT_MAX, adding the text width or height to the position would overflow an int. The last
  // two places put the cell's exclusive right or bottom edge exactly at 0, one pixel short of
  // showing.
  const std::pair<int, int> places[] = {{INT_MAX - 3, 0}, {INT_MIN, 0}, {0, INT_MAX - 2},
                                        {0, INT_MIN + 1}, {-w, 0},      {0, -16}};
  for (auto [x, y] : places) {
    Surface s(30, 20, kWhite);
    // Opaque drawing makes a stray background fill visible as well as stray ink.
    Draw(s, s.bounds(), x, y, "Dovra", true);
    EXPECT_TRUE(test::SurfacesMatch(s, Surface(30, 20, kWhite))) << x << "," << y;
  }
}

TEST_F(FontTest, BytesAboveAsciiAreLatin1) {
  Surface plain(20, 20, kWhite), accented(20, 20, kWhite);
  Draw(plain, plain.bounds(), 2, 2, "e", false);
  Draw(accented, accented.bounds(), 2, 2, "\xe9", false);  // e acute
  EXPECT_LT(BoxOf(accented, kBlack).top, BoxOf(plain, kBlack).top) << "the accent sits above";
  EXPECT_EQ(BoxOf(accented, kBlack).bottom, BoxOf(plain, kBlack).bottom);

  // A control byte and a C1 byte have no character: both show the same missing-glyph box.
  Surface control(20, 20, kWhite), c1(20, 20, kWhite);
  Draw(control, control.bounds(), 2, 2, "\x01", false);
  Draw(c1, c1.bounds(), 2, 2, "\x81", false);
  // Two blank surfaces would also match each other, so the box must be shown to have ink first.
  EXPECT_FALSE(BoxOf(control, kBlack).empty());
  EXPECT_TRUE(test::SurfacesMatch(c1, control));
}

TEST_F(FontTest, AMissingOrBrokenFontFileIsReportedAndKeepsTheLoadedFont) {
  const test::ScratchDir dir;
  dir.Write("empty.ttf", "");
  dir.Write("garbage.ttf", std::string(4096, 'x'));
  const int widthBefore = Width("Dovra");

  // The four paths are a file that does not exist, an empty one, one of 4096 identical bytes, and
  // a directory.
  for (const std::string& path : {dir.path() + "/no_such_font.ttf", dir.path() + "/empty.ttf",
                                  dir.path() + "/garbage.ttf", dir.path()}) {
    std::string error;
    EXPECT_FALSE(LoadFontFile(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The error pointer is optional: a failing load must also cope with null.
    EXPECT_FALSE(LoadFontFile(path, nullptr));
  }
  // After eight failed loads the width is unchanged, so a failure must not replace or clear the
  // font in use.
  EXPECT_EQ(Width("Dovra"), widthBefore);
  EXPECT_EQ(SystemFontMetrics().height, 16);
}

}  // namespace
}  // namespace dovra::engine
