// A page's hotspots as rectangles of the window, and which of them a visitor can ever hit.
#pragma once

#include "engine/surface.h"
#include "show_facts.h"

namespace dovra::check {

// The slots the player tries: those before the first that ends the list.
int ListLength(const Page& page);
// The pixels that the slot holds, by the player's own rule; empty when it holds none.
engine::Rect HitRegion(const Hotspot& spot);
// The slot lies in the list, holds some pixel of the window, and not every one of them is
// taken by an earlier slot.
bool Hittable(const Page& page, int slot);

}  // namespace dovra::check
