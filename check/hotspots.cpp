// Hotspots as regions of the window, found with the player's own rules for the end of the
// list and for what a hotspot holds.
#include "hotspots.h"

namespace dovra::check {
int ListLength(const Page& page) {
  int k = 0;
  while (k < HOTSPOT_COUNT && !EndsHotspotList(&page.hotspots[k])) ++k;
  return k;
}

engine::Rect HitRegion(const Hotspot& spot) {
  RECT r = HotspotRegion(&spot);
  return engine::Rect{r.left, r.top, r.right, r.bottom};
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
