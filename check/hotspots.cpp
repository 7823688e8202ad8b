// Hotspots as regions of the window, found with the player's own rules for the end of the
// list and for what a hotspot holds.
#include "hotspots.h"

namespace dovra::check {
int ListLength(const Page& page) {
  int k = 0;
  while (k < HOTSPOT_COUNT && !EndsHotspotList(&page.hotspots[k])) ++k;
  return k;
}

// HotspotHolds' rule as a rectangle with exclusive right and bottom edges: both columns
// belong to the hotspot, the bottom row does not. The checker's tests hold the two together.
engine::Rect HitRegion(const Hotspot& spot) {
  engine::Rect r = {spot.left, spot.top, spot.right + 1, spot.bottom};
  return r.empty() ? engine::Rect{} : r;
}

bool Hittable(const Page& page, int slot) {
  if (slot >= ListLength(page)) return false;
  engine::Rect r = engine::Intersect(HitRegion(page.hotspots[slot]), kWindow);
  if (r.empty()) return false;
  for (int j = 0; j < slot; ++j) {
    engine::Rect shared = engine::Intersect(HitRegion(page.hotspots[j]), r);
    if (shared.width() == r.width() && shared.height() == r.height()) return false;
  }
  return true;
}

}  // namespace dovra::check
