// The kiosk's scaling on the screens stations have: the scale chosen and where the show goes.
// Where touches land is the SDL display's mapping, tested with it (tests/display).
#include <gtest/gtest.h>

#include "kiosk/screen_fit.h"

namespace dovra::kiosk {
namespace {

using display::sdl::ShowArea;

struct Case {
  int width, height;  // the screen
  ShowArea area;      // where the show must go
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.width << "x" << c.height;
}

class ScreenFitTest : public ::testing::TestWithParam<Case> {};

// 1920x1080: twice is 960 of 1080 rows (89 %), so 2.25 times, filtered: 1440 wide, 240 in.
// 3840x2160: four times is 1920 of 2160 rows (89 %), so 4.5 times: 2880 wide, 480 in.
// 1280x1024: twice is 960 of 1024 rows (94 %): crisp, 32 black rows above and below.
// 2560x1440: three times is 1440 of 1440 rows: crisp, 320 black columns each side.
// 800x600: once is 480 of 600 rows (80 %), so 1.25 times: the whole screen.
// 1024x768: once is 480 of 768 rows (62 %), so 1.6 times: the whole screen.
// Portrait 1080x1920: once is 640 of 1080 columns, so 1.6875 times, 810 rows, centred.
// 320x200, smaller than the show: 200/480 of it, 267 columns (266.67 rounded), 26 in.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest,
                         ::testing::Values(Case{1920, 1080, {240, 0, 1440, 1080, true}},
                                           Case{3840, 2160, {480, 0, 2880, 2160, true}},
                                           Case{1280, 1024, {0, 32, 1280, 960, false}},
                                           Case{2560, 1440, {320, 0, 1920, 1440, false}},
                                           Case{640, 480, {0, 0, 640, 480, false}},
                                           Case{800, 600, {0, 0, 800, 600, true}},
                                           Case{1024, 768, {0, 0, 1024, 768, true}},
                                           Case{1080, 1920, {0, 555, 1080, 810, true}},
                                           Case{320, 200, {26, 0, 267, 200, true}}));

TEST_P(ScreenFitTest, ScaleAndPlace) {
  const ShowArea area = FitScreen(GetParam().width, GetParam().height);
  const ShowArea& want = GetParam().area;
  EXPECT_EQ(area.x, want.x);
  EXPECT_EQ(area.y, want.y);
  EXPECT_EQ(area.width, want.width);
  EXPECT_EQ(area.height, want.height);
  EXPECT_EQ(area.smooth, want.smooth);
}

}  // namespace
}  // namespace dovra::kiosk
