// The hotspots of a page that a visitor can reach, in the order the show tries them, and for
// each a pixel where a click is sure to land on it: so that keys can reach every hotspot that
// a touch could, and follow it by the show's own click.
#pragma once

#include <vector>

#include "script/page_record.h"

namespace dovra::kiosk {

struct LiveHotspot {
  int slot = 0;   // its place in the page's list
  RECT region{};  // the pixels it holds on the show's screen (exclusive right and bottom)
  POINT click{};  // the first pixel of the region, row by row, that no earlier slot holds
};

bool operator==(const LiveHotspot& a, const LiveHotspot& b);

// The slots before the one that ends the list that hold some pixel of the 640 x 480 screen
// and are not wholly covered there by earlier slots (a touch could never reach those).
std::vector<LiveHotspot> LiveHotspots(const Page& page);

}  // namespace dovra::kiosk
