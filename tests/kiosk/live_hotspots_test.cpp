// Which hotspots keys can reach, and the pixel where the show is sent their click: the slots
// a touch could win, in the order the show tries them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiosk/live_hotspots.h"

namespace dovra::kiosk {

// Found by GoogleTest through the type's namespace.
void PrintTo(const LiveHotspot& h, std::ostream* out) {
  *out << "slot " << h.slot << " [" << h.region.left << "," << h.region.top << ","
       << h.region.right << "," << h.region.bottom << ") click (" << h.click.x << ","
       << h.click.y << ")";
}

namespace {

// A hotspot as a script writes it: left, top, right, bottom, target.
struct Words {
  short left, top, right, bottom, target;
};

Page PageOf(const std::vector<Words>& spots) {
  Page page{};
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Words& w = spots[i];
    page.hotspots[i] = {w.left, w.right, w.top, w.bottom, w.target};
  }
  return page;
}

struct Case {
  std::string name;
  std::vector<Words> spots;
  std::vector<LiveHotspot> live;
};

TEST(LiveHotspots, SlotsATouchCanReach) {
  // A hotspot holds both its columns and its top row but not its bottom row: 10 10 99 49
  // holds x 10 to 99 and y 10 to 48, the region [10, 100) x [10, 49).
  const Case cases[] = {
      {"apart, in the order written",
       {{10, 10, 99, 49, 1}, {10, 60, 99, 99, 2}},
       {{0, {10, 10, 100, 49}, {10, 10}}, {1, {10, 60, 100, 99}, {10, 60}}}},
      {"an empty slot ends the list",
       {{10, 10, 99, 49, 1}, {0, 0, 0, 0, 0}, {10, 60, 99, 99, 2}},
       {{0, {10, 10, 100, 49}, {10, 10}}}},
      {"a slot holding no pixel does not end it",
       {{10, 20, 30, 20, 1}, {30, 10, 10, 40, 1}, {50, 50, 60, 60, 2}},
       {{2, {50, 50, 61, 60}, {50, 50}}}},
      {"off the screen, or partly",
       {{700, 10, 800, 49, 1}, {600, 400, 700, 500, 2}, {-20, -20, 10, 10, 3}},
       {{1, {600, 400, 640, 480}, {600, 400}}, {2, {0, 0, 11, 10}, {0, 0}}}},
      {"wholly under an earlier one",
       {{0, 0, 199, 99, 1}, {50, 20, 99, 59, 2}, {300, 0, 350, 50, 3}},
       {{0, {0, 0, 200, 99}, {0, 0}}, {2, {300, 0, 351, 50}, {300, 0}}}},
      {"its corner under an earlier one",
       {{0, 0, 99, 100, 1}, {50, 50, 149, 150, 2}},
       {{0, {0, 0, 100, 100}, {0, 0}}, {1, {50, 50, 150, 150}, {100, 50}}}},
      {"under two earlier ones together",
       {{0, 0, 99, 50, 1}, {0, 50, 99, 100, 2}, {0, 0, 99, 100, 3}},
       {{0, {0, 0, 100, 50}, {0, 0}}, {1, {0, 50, 100, 100}, {0, 50}}}},
      {"free only beside an L of earlier ones",
       {{0, 0, 99, 60, 1}, {0, 60, 39, 100, 2}, {0, 0, 99, 100, 3}},
       {{0, {0, 0, 100, 60}, {0, 0}},
        {1, {0, 60, 40, 100}, {0, 60}},
        {2, {0, 0, 100, 100}, {40, 60}}}},
      {"free only in its last pixel",
       {{0, 0, 9, 9, 1}, {0, 9, 8, 10, 2}, {0, 0, 9, 10, 3}},
       {{0, {0, 0, 10, 9}, {0, 0}}, {1, {0, 9, 9, 10}, {0, 9}}, {2, {0, 0, 10, 10}, {9, 9}}}},
      {"six, the last at the screen's corner",
       {{0, 0, 9, 9, 1},
        {20, 0, 29, 9, 1},
        {40, 0, 49, 9, 1},
        {60, 0, 69, 9, 1},
        {80, 0, 89, 9, 1},
        {630, 470, 639, 480, 1}},
       {{0, {0, 0, 10, 9}, {0, 0}},
        {1, {20, 0, 30, 9}, {20, 0}},
        {2, {40, 0, 50, 9}, {40, 0}},
        {3, {60, 0, 70, 9}, {60, 0}},
        {4, {80, 0, 90, 9}, {80, 0}},
        {5, {630, 470, 640, 480}, {630, 470}}}}};
  for (const Case& c : cases) {
    EXPECT_EQ(LiveHotspots(PageOf(c.spots)), c.live) << c.name;
  }
}

}  // namespace
}  // namespace dovra::kiosk
