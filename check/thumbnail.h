// A page as the map shows it: what the player paints, at a quarter of its size, with the
// hotspots outlined and numbered.
#pragma once

#include "engine/surface.h"
#include "show_facts.h"

namespace dovra::check {

inline constexpr int kThumbnailScale = 4;

engine::Surface Thumbnail(const ShowFacts& facts, int page);

}  // namespace dovra::check
