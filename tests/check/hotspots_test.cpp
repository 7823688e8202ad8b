// The checker's rectangles of hotspots hold exactly the pixels the player's click rule holds.
#include <gtest/gtest.h>

#include "hotspots.h"

namespace dovra::test {
namespace {

TEST(HitRegionTest, HoldsWhatTheClickRuleHolds) {
  const Hotspot spots[] = {
      {2, 5, 3, 6, 0},    // left, right, top, bottom
      {4, 4, 0, 9, 0},    // left equal to right: one column
      {5, 2, 3, 6, 0},    // left beyond right
      {2, 5, 6, 6, 0},    // top equal to bottom
      {-3, 1, -2, 2, 0},  // partly off the window
  };
  for (const Hotspot& spot : spots) {
    engine::Rect r = check::HitRegion(spot);
    for (short y = -5; y < 12; ++y) {
      for (short x = -5; x < 12; ++x) {
        bool inRegion = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        EXPECT_EQ(inRegion, bool(HotspotHolds(&spot, x, y)))
            << "(" << x << ", " << y << ") of " << spot.left << " " << spot.right << " "
            << spot.top << " " << spot.bottom;
      }
    }
  }
}

}  // namespace
}  // namespace dovra::test
