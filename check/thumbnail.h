// A page as the map shows it: what the player paints, at a quarter of its size, with the
// hotspots outlined and numbered.
#pragma once

#include <string>

#include "engine/surface.h"
#include "show_facts.h"

namespace dovra::check {

inline constexpr int kThumbnailScale = 4;

engine::Surface Thumbnail(const ShowFacts& facts, int page);

// Writes a surface as a PNG file; false when it can't.
bool WritePicture(const engine::Surface& surface, const std::string& path);

}  // namespace dovra::check
