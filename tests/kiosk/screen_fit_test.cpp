// The kiosk's scaling and mapping on the displays stations have: the scale chosen, where the
// screen goes, which show pixel a touch lands on, and the border around it.
#include <gtest/gtest.h>

#include "display/screen_fit.h"

namespace dovra::display {
namespace {

struct Case {
  int width, height;  // the display
  ScreenFit fit;      // what it must give
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.width << "x" << c.height;
}

class ScreenFitTest : public ::testing::TestWithParam<Case> {};

// 1920x1080: twice is 960 of 1080 rows (89 %), so 2.25 times, filtered.
// 1280x1024: twice is 960 of 1024 rows (94 %): crisp, 32 black rows above and below.
// 800x600: once is 480 of 600 rows (80 %), so 1.25 times: the whole display.
// Portrait 1080x1920: once is 640 of 1080 columns, so 1.6875 times, centred top to bottom.
INSTANTIATE_TEST_SUITE_P(Displays, ScreenFitTest,
                         ::testing::Values(Case{1920, 1080, {240, 0, 1440, 1080, true}},
                                           Case{1280, 1024, {0, 32, 1280, 960, false}},
                                           Case{640, 480, {0, 0, 640, 480, false}},
                                           Case{800, 600, {0, 0, 800, 600, true}},
                                           Case{1080, 1920, {0, 555, 1080, 810, true}}));

TEST_P(ScreenFitTest, ScaleAndPlace) {
  const ScreenFit fit = FitScreen(GetParam().width, GetParam().height);
  const ScreenFit& want = GetParam().fit;
  EXPECT_EQ(fit.x, want.x);
  EXPECT_EQ(fit.y, want.y);
  EXPECT_EQ(fit.width, want.width);
  EXPECT_EQ(fit.height, want.height);
  EXPECT_EQ(fit.smooth, want.smooth);
}

// Every show pixel's centre on the display maps back to that pixel, along both axes.
TEST_P(ScreenFitTest, ShowPixelsRoundTrip) {
  const ScreenFit fit = FitScreen(GetParam().width, GetParam().height);
  for (int i = 0; i < 640; ++i) {
    const int j = i * 479 / 639;
    int dx = 0, dy = 0;
    ToDisplay(fit, i, j, &dx, &dy);
    const ShowPoint p = ToShow(fit, dx, dy);
    ASSERT_TRUE(p.inside) << i << "," << j;
    ASSERT_EQ(p.x, i);
    ASSERT_EQ(p.y, j);
  }
}

// The scaled screen's corners are the show's corners; one pixel further is the border.
TEST_P(ScreenFitTest, CornersAndBorder) {
  const ScreenFit fit = FitScreen(GetParam().width, GetParam().height);
  const int right = fit.x + fit.width - 1, bottom = fit.y + fit.height - 1;
  const ShowPoint first = ToShow(fit, fit.x, fit.y), last = ToShow(fit, right, bottom);
  EXPECT_TRUE(first.inside && last.inside);
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 0);
  EXPECT_EQ(last.x, 639);
  EXPECT_EQ(last.y, 479);
  for (auto [x, y] : {std::pair{fit.x - 1, fit.y},
                      {right + 1, bottom},
                      {fit.x, fit.y - 1},
                      {right, bottom + 1}}) {
    const ShowPoint p = ToShow(fit, x, y);
    EXPECT_FALSE(p.inside) << x << "," << y;
    EXPECT_TRUE(p.x < 0 || p.x > 639 || p.y < 0 || p.y > 479) << x << "," << y;
  }
}

TEST(ScreenFit, PointsOnTheWideDisplay) {
  const ScreenFit fit = FitScreen(1920, 1080);
  const ShowPoint hotspot = ToShow(fit, 240 + 1125, 383);  // 500.x, 170.x in show pixels
  EXPECT_TRUE(hotspot.inside);
  EXPECT_EQ(hotspot.x, 500);
  EXPECT_EQ(hotspot.y, 170);
  const ShowPoint border = ToShow(fit, 100, 540);  // in the black band on the left
  EXPECT_FALSE(border.inside);
  EXPECT_EQ(border.x, -62);
}

// A display smaller than the show still shows all of it, shrunk.
TEST(ScreenFit, SmallDisplayShrinks) {
  const ScreenFit fit = FitScreen(320, 200);
  EXPECT_EQ(fit.height, 200);
  EXPECT_EQ(fit.width, 267);
  EXPECT_EQ(fit.x, 26);
  EXPECT_TRUE(fit.smooth);
}

}  // namespace
}  // namespace dovra::display
