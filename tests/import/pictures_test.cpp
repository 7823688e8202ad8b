// What the importer makes of pictures, checked by the pixels the show reads back: sizes and
// crops for each fit, pixels left alone where nothing is resized, the orientation tag,
// transparency, colour profiles, palettes, and every format it reads.
#include <vips/vips8>

#include "import_fixture.h"

namespace dovra::test {
namespace {

using import::Fit;
using import::ImportOptions;

constexpr std::uint32_t kRed = Pixel(255, 0, 0), kGreen = Pixel(0, 160, 0),
                        kBlue = Pixel(0, 0, 255), kWhite = Pixel(255, 255, 255);

struct Region {
  Rect rect;
  std::uint32_t colour;
};

import::ImportResult ImportFile(const std::string& file, const ImportOptions& options) {
  import::ImportRequest request;
  request.picture = file;
  request.options = options;
  return import::ImportPicture(request);
}

// Imports `file` and checks that the show reads a 40-byte header, `bits` a pixel, the size
// and the regions' colours.
void Expect(const std::string& file, const ImportOptions& options, int bits, int width,
            int height, const std::vector<Region>& regions, int tolerance = 0) {
  import::ImportResult result = ImportFile(file, options);
  ASSERT_TRUE(result.ok()) << result.error;
  Page page;
  ASSERT_TRUE(LoadPage(result.name, &page));
  EXPECT_EQ(page.headerSize, 40u);
  EXPECT_EQ(page.bitCount, bits);
  EXPECT_TRUE(page.bottomUp);
  ASSERT_EQ(page.pixels.width, width);
  ASSERT_EQ(page.pixels.height, height);
  for (const Region& r : regions) {
    EXPECT_TRUE(RegionIs(page.pixels, r.rect, r.colour, tolerance, file))
        << "region " << r.rect.left << "," << r.rect.top << " " << r.rect.right << ","
        << r.rect.bottom;
  }
}

using PicturesTest = ImportTest;

TEST_F(PicturesTest, EachFitGivesItsSizeAndItsPart) {
  Save(Columns(3000, {{2000, kGreen}, {2000, kBlue}}), "photo.jpg");
  Save(Stripes(1000, {{500, kBlue}, {1000, kRed}, {500, kBlue}}), "tall.png");
  Save(Columns(300, {{300, kBlue}, {600, kRed}, {300, kBlue}}), "wide.png");
  Save(Quadrants(320, 240, kRed, kGreen, kBlue, kWhite), "small.png");
  struct Case {
    const char* file;
    Fit fit;
    int width, height;
    std::vector<Region> regions;
    int tolerance;
  };
  const std::vector<Case> cases = {
      {"photo.jpg", Fit::kFit, 640, 480, {{{0, 0, 312, 480}, kGreen}, {{328, 0, 640, 480}, kBlue}}, 4},
      {"tall.png", Fit::kFit, 240, 480,
       {{{0, 0, 240, 112}, kBlue}, {{0, 128, 240, 352}, kRed}, {{0, 368, 240, 480}, kBlue}}, 1},
      // 1000 x 2000 scaled to 640 x 1280 and rows 400 to 880 kept: all of it red.
      {"tall.png", Fit::kFill, 640, 480, {{{0, 0, 640, 480}, kRed}}, 1},
      // 1200 x 300 scaled to 1920 x 480 and columns 640 to 1280 kept.
      {"wide.png", Fit::kFill, 640, 480, {{{0, 0, 640, 480}, kRed}}, 1},
      {"small.png", Fit::kFit, 640, 480,
       {{{0, 0, 312, 232}, kRed}, {{328, 0, 640, 232}, kGreen},
        {{0, 248, 312, 480}, kBlue}, {{328, 248, 640, 480}, kWhite}}, 1},
      {"small.png", Fit::kKeep, 320, 240,
       {{{0, 0, 160, 120}, kRed}, {{160, 0, 320, 120}, kGreen},
        {{0, 120, 160, 240}, kBlue}, {{160, 120, 320, 240}, kWhite}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " fit " + std::to_string(int(c.fit)));
    Expect(c.file, Options(c.fit), 24, c.width, c.height, c.regions, c.tolerance);
  }
}

// A picture that needs no resizing keeps every pixel: a one-pixel checkerboard with a
// marked corner, which any resampling, flip or shift would change.
TEST_F(PicturesTest, NothingResizedNothingChanged) {
  struct Case {
    int width, height;
    Fit fit;
  };
  for (const Case& c : {Case{33, 17, Fit::kKeep}, Case{640, 480, Fit::kFit}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    engine::Surface expected(c.width, c.height);
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        std::uint32_t p = (x + y) % 2 ? Pixel(250, 10, 20) : Pixel(5, 200, 100);
        if (x == 0 && y == 0) p = Pixel(0, 0, 255);
        expected.row(y)[x] = p;
        rgb.insert(rgb.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
      }
    }
    Save(VImage::new_from_memory(rgb.data(), rgb.size(), c.width, c.height, 3, VIPS_FORMAT_UCHAR)
             .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)),
         "board.png");
    import::ImportResult result = ImportFile("board.png", Options(c.fit));
    ASSERT_TRUE(result.ok()) << result.error;
    Page page;
    ASSERT_TRUE(LoadPage(result.name, &page));
    EXPECT_TRUE(SurfacesMatch(page.pixels, expected));
  }
}

// The picture as it should stand: red top left, green top right, blue and white below. It is
// stored turned, with the tag that says how to turn it back, as cameras do.
TEST_F(PicturesTest, StandsUprightByItsOrientationTag) {
  const VImage upright = Quadrants(200, 100, kRed, kGreen, kBlue, kWhite);
  struct Case {
    int orientation;
    VipsAngle stored;  // how the stored pixels are turned, clockwise
  };
  for (const Case& c : {Case{1, VIPS_ANGLE_D0}, Case{3, VIPS_ANGLE_D180}, Case{6, VIPS_ANGLE_D270},
                        Case{8, VIPS_ANGLE_D90}}) {
    SCOPED_TRACE("orientation " + std::to_string(c.orientation));
    VImage stored = upright.rot(c.stored).copy();
    stored.set(VIPS_META_ORIENTATION, c.orientation);
    Save(stored, "turned" + std::to_string(c.orientation) + ".jpg");
    Expect("turned" + std::to_string(c.orientation) + ".jpg", Options(Fit::kKeep), 24, 200, 100,
           {{{0, 0, 96, 46}, kRed}, {{104, 0, 200, 46}, kGreen},
            {{0, 54, 96, 100}, kBlue}, {{104, 54, 200, 100}, kWhite}}, 6);
  }
}

// Transparent black left, red at half opacity in the middle, opaque blue right.
TEST_F(PicturesTest, TransparencyGoesOntoTheBackground) {
  const VImage alpha = Columns(40, {{30, 0}, {30, 0x808080}, {30, 0xFFFFFF}}).extract_band(0);
  Save(Columns(40, {{30, 0}, {30, kRed}, {30, kBlue}}).bandjoin(alpha), "clear.png");
  struct Case {
    import::Colour background;
    std::uint32_t left, middle;  // 128/255 of red over 127/255 of the background
  };
  for (const Case& c : {Case{{255, 255, 255}, kWhite, Pixel(255, 127, 127)},
                        Case{{0x10, 0x20, 0x30}, Pixel(16, 32, 48), Pixel(136, 16, 24)},
                        Case{{0, 0, 0}, 0, Pixel(128, 0, 0)}}) {
    SCOPED_TRACE("background " + std::to_string(c.left));
    Expect("clear.png", Options(Fit::kKeep, 0, c.background), 24, 90, 40,
           {{{0, 0, 30, 40}, c.left}, {{30, 0, 60, 40}, c.middle}, {{60, 0, 90, 40}, kBlue}}, 1);
  }
}

// Red as Display P3 numbers it, with the profile that says so, comes out as sRGB's red; the
// same numbers without a profile, and a grey without one, are taken as sRGB and kept.
TEST_F(PicturesTest, ColourProfilesAreApplied) {
  const VImage red = Solid(64, 48, kRed);
  Save(red.icc_transform("p3"), "p3.png");
  Save(red.icc_transform("p3"), "p3.jpg");
  Save(Solid(64, 48, Pixel(234, 51, 34)), "plain.png");
  Save(Solid(64, 48, Pixel(100, 100, 100))
           .extract_band(0)
           .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W)),
       "grey.png");
  struct Case {
    const char* file;
    std::uint32_t colour;
    int tolerance;
  };
  for (const Case& c : {Case{"p3.png", kRed, 3}, Case{"p3.jpg", kRed, 4},
                        Case{"plain.png", Pixel(234, 51, 34), 0},
                        Case{"grey.png", Pixel(100, 100, 100), 0}}) {
    SCOPED_TRACE(c.file);
    Expect(c.file, Options(Fit::kKeep), 24, 64, 48, {{{0, 0, 64, 48}, c.colour}}, c.tolerance);
  }
}

TEST_F(PicturesTest, PalettesComeFromTheQuantiser) {
  Save(Quadrants(64, 48, kRed, kGreen, kBlue, kWhite), "four.png");
  Save(Columns(48, {{32, kRed}, {32, kWhite}}), "two.png");
  const std::vector<Region> quadrants = {{{0, 0, 32, 24}, kRed}, {{32, 0, 64, 24}, kGreen},
                                         {{0, 24, 32, 48}, kBlue}, {{32, 24, 64, 48}, kWhite}};
  struct Case {
    const char* file;
    int colours, bits;
    std::vector<Region> regions;
  };
  const std::vector<Case> cases = {
      {"four.png", 256, 8, quadrants},
      {"four.png", 16, 4, quadrants},
      {"two.png", 2, 1, {{{0, 0, 32, 48}, kRed}, {{32, 0, 64, 48}, kWhite}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colours) + " colours");
    Expect(c.file, Options(Fit::kKeep, c.colours), c.bits, 64, 48, c.regions);
  }
}

// The same picture in each format read, the BMP with the 124-byte header ImageMagick writes.
TEST_F(PicturesTest, EveryFormatRead) {
  const VImage picture = Quadrants(64, 48, kRed, kGreen, kBlue, kWhite);
  for (const char* suffix : {".png", ".jpg", ".webp", ".tif", ".gif", ".bmp"}) {
    SCOPED_TRACE(suffix);
    const std::string file = std::string("picture") + suffix;
    Save(picture, file);
    Expect(file, Options(Fit::kKeep), 24, 64, 48,
           {{{0, 0, 28, 20}, kRed}, {{36, 0, 64, 20}, kGreen},
            {{0, 28, 28, 48}, kBlue}, {{36, 28, 64, 48}, kWhite}},
           std::string(suffix) == ".jpg" ? 4 : 0);
  }
}

TEST_F(PicturesTest, PictureGivenInMemory) {
  const std::vector<std::uint8_t> bytes = Encoded(Solid(20, 10, kGreen), ".png");
  import::ImportRequest request;
  request.picture = "Pasted Picture.png";
  request.bytes = bytes;
  import::ImportResult result = import::ImportPicture(request);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.name, "pasted_p.bmp");
  Page page;
  ASSERT_TRUE(LoadPage(result.name, &page));
  EXPECT_EQ(page.pixels.width, 640);
  EXPECT_TRUE(RegionIs(page.pixels, {0, 0, 640, 320}, kGreen, 1, "memory"));
}

}  // namespace
}  // namespace dovra::test
