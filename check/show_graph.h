// The show as a graph: pages joined by the hotspots a visitor can hit.
#pragma once

#include <array>
#include <vector>

#include "show_facts.h"

namespace dovra::check {

struct Link {
  int slot;      // the hotspot's slot on its page
  short target;  // as the script gives it: a page, QUIT_PAGE, or negative for the title
};

// The hotspots of `page` that a visitor can hit, in the order the player tries them.
std::vector<Link> LinksOf(const ShowFacts& facts, int page);

// The defined pages a visitor can get to from page 0 by hotspots (the title leads to page 0).
std::array<bool, PAGE_COUNT> ReachableFromStart(const ShowFacts& facts);

// Whether any hotspot a visitor can hit quits the show.
bool AnyQuit(const ShowFacts& facts);

// Whether page `from` leads, by hotspots, back to page 0 or to the title.
bool LeadsBack(const ShowFacts& facts, int from);

}  // namespace dovra::check
