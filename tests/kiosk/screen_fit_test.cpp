// The kiosk's scaling on the screens stations have: the scale chosen and where the show goes.
// Where touches land is the SDL display's mapping, tested with it (tests/display).
#include <gtest/gtest.h>

#include "kiosk/screen_fit.h"

namespace dovra::kiosk {
namespace {

using display::sdl::ShowArea;

using display::sdl::Filter;

struct Case {
  int width, height;  // the screen
  ShowArea area;      // where the show must go in the default mode, sharp
  ShowArea pixel;     // where it must go with --scale pixel
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.width << "x" << c.height;
}

class ScreenFitTest : public ::testing::TestWithParam<Case> {};

constexpr Filter kNearest = Filter::kNearest, kSharp = Filter::kSharp;

// 1920x1080: twice is 960 of 1080 rows (89 %), so 2.25 times, filtered: 1440 wide, 240 in.
//            Pixel: twice, 1280 x 960, 320 in and 60 down.
// 3840x2160: four times is 1920 of 2160 rows (89 %), so 4.5 times: 2880 wide, 480 in.
//            Pixel: four times, 2560 x 1920, 640 in and 120 down.
// 1280x1024: twice is 960 of 1024 rows (94 %): crisp, 32 black rows above and below.
// 2560x1440: three times is 1440 of 1440 rows: crisp, 320 black columns each side.
// 800x600: once is 480 of 600 rows (80 %), so 1.25 times: the whole screen. Pixel: once, 80
//          in and 60 down.
// 1024x768: once is 480 of 768 rows (62 %), so 1.6 times: the whole screen. Pixel: 192, 144.
// Portrait 1080x1920: once is 640 of 1080 columns, so 1.6875 times, 810 rows, centred. Pixel:
//          once, 220 in and 720 down.
// 320x200, smaller than the show: 200/480 of it, 267 columns (266.67 rounded), 26 in; no
//          whole-number scale fits, so pixel scales it down the same.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFitTest,
    ::testing::Values(
        Case{1920, 1080, {240, 0, 1440, 1080, kSharp}, {320, 60, 1280, 960, kNearest}},
        Case{3840, 2160, {480, 0, 2880, 2160, kSharp}, {640, 120, 2560, 1920, kNearest}},
        Case{1280, 1024, {0, 32, 1280, 960, kNearest}, {0, 32, 1280, 960, kNearest}},
        Case{2560, 1440, {320, 0, 1920, 1440, kNearest}, {320, 0, 1920, 1440, kNearest}},
        Case{640, 480, {0, 0, 640, 480, kNearest}, {0, 0, 640, 480, kNearest}},
        Case{800, 600, {0, 0, 800, 600, kSharp}, {80, 60, 640, 480, kNearest}},
        Case{1024, 768, {0, 0, 1024, 768, kSharp}, {192, 144, 640, 480, kNearest}},
        Case{1080, 1920, {0, 555, 1080, 810, kSharp}, {220, 720, 640, 480, kNearest}},
        Case{320, 200, {26, 0, 267, 200, kSharp}, {26, 0, 267, 200, kSharp}}));

void ExpectArea(const ShowArea& area, const ShowArea& want, const char* mode) {
  EXPECT_EQ(area.x, want.x) << mode;
  EXPECT_EQ(area.y, want.y) << mode;
  EXPECT_EQ(area.width, want.width) << mode;
  EXPECT_EQ(area.height, want.height) << mode;
  EXPECT_EQ(area.filter, want.filter) << mode;
}

// Smooth places the show where sharp does and differs only in filtering a fractional scale.
TEST_P(ScreenFitTest, ScaleAndPlaceInEachMode) {
  const Case& c = GetParam();
  ExpectArea(FitScreen(c.width, c.height, ScaleMode::kSharp), c.area, "sharp");
  ShowArea smooth = c.area;
  if (smooth.filter == kSharp) smooth.filter = Filter::kLinear;
  ExpectArea(FitScreen(c.width, c.height, ScaleMode::kSmooth), smooth, "smooth");
  ExpectArea(FitScreen(c.width, c.height, ScaleMode::kPixel), c.pixel, "pixel");
  ExpectArea(FitFor(ScaleMode::kPixel)(c.width, c.height), c.pixel, "pixel's fit");
  ExpectArea(FitFor(ScaleMode::kSharp)(c.width, c.height), c.area, "sharp's fit");
}

// The sharp filter's first stage: the largest whole number that fits, never below 1.
TEST(ScreenFit, SharpWholeScale) {
  EXPECT_EQ(display::sdl::WholeScale({240, 0, 1440, 1080, kSharp}), 2);
  EXPECT_EQ(display::sdl::WholeScale({480, 0, 2880, 2160, kSharp}), 4);
  EXPECT_EQ(display::sdl::WholeScale({0, 555, 1080, 810, kSharp}), 1);
  EXPECT_EQ(display::sdl::WholeScale({26, 0, 267, 200, kSharp}), 1);
}

}  // namespace
}  // namespace dovra::kiosk
