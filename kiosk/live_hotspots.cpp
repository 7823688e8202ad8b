// Which hotspots a touch can reach. The first slot that holds a pixel wins it, so a slot is
// reachable where no earlier slot holds the pixel; the earliest such pixel is found among the
// few rows and columns where the earlier slots' edges lie, not pixel by pixel.
#include "live_hotspots.h"

#include <algorithm>
#include <optional>

#include "display/display.h"

namespace dovra::kiosk {
namespace {

bool Holds(const RECT& r, int x, int y) {
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

bool HeldByAny(const std::vector<RECT>& earlier, int x, int y) {
  return std::any_of(earlier.begin(), earlier.end(), [&](const RECT& r) { return Holds(r, x, y); });
}

// Where a pixel not held by `earlier` may first appear along one axis of `region`: its start
// and every earlier slot's far edge inside it, in order.
std::vector<int> Candidates(int start, int end, const std::vector<RECT>& earlier,
                            int RECT::*farEdge) {
  std::vector<int> at = {start};
  for (const RECT& r : earlier) {
    if (r.*farEdge > start && r.*farEdge < end) at.push_back(r.*farEdge);
  }
  std::sort(at.begin(), at.end());
  return at;
}

std::optional<POINT> FirstFreePixel(const RECT& region, const std::vector<RECT>& earlier) {
  for (int y : Candidates(region.top, region.bottom, earlier, &RECT::bottom)) {
    for (int x : Candidates(region.left, region.right, earlier, &RECT::right)) {
      if (!HeldByAny(earlier, x, y)) return POINT{x, y};
    }
  }
  return std::nullopt;
}

RECT OnScreen(const RECT& r) {
  RECT clipped{std::max<int>(r.left, 0), std::max<int>(r.top, 0),
               std::min<int>(r.right, display::kScreenWidth),
               std::min<int>(r.bottom, display::kScreenHeight)};
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return RECT{0, 0, 0, 0};
  return clipped;
}

}  // namespace

bool operator==(const LiveHotspot& a, const LiveHotspot& b) {
  return a.slot == b.slot && a.region.left == b.region.left && a.region.top == b.region.top &&
         a.region.right == b.region.right && a.region.bottom == b.region.bottom &&
         a.click.x == b.click.x && a.click.y == b.click.y;
}

std::vector<LiveHotspot> LiveHotspots(const Page& page) {
  std::vector<LiveHotspot> live;
  std::vector<RECT> earlier;
  for (int slot = 0; slot < HOTSPOT_COUNT; ++slot) {
    const Hotspot& spot = page.hotspots[slot];
    if (EndsHotspotList(&spot)) break;
    const RECT region = OnScreen(HotspotRegion(&spot));
    if (region.right <= region.left) continue;
    if (const std::optional<POINT> click = FirstFreePixel(region, earlier)) {
      live.push_back({slot, region, *click});
    }
    earlier.push_back(region);
  }
  return live;
}

}  // namespace dovra::kiosk
