// PNG files of surfaces: written when a picture test fails, read for reference pictures.
#pragma once

#include <string>

#include "engine/surface.h"

namespace dovra::engine {

bool WritePng(const Surface& surface, const std::string& path);
// Reads a PNG of any colour type into 0x00RRGGBB pixels (alpha dropped); false on failure.
bool ReadPng(const std::string& path, Surface* out);

}  // namespace dovra::engine
