// PNG files of surfaces, for the tests and the developer tools: written when a picture test
// fails, read for reference pictures. The player itself writes no PNG, so it never links this.
#pragma once

#include <string>

#include "engine/surface.h"

namespace dovra {

bool WritePng(const engine::Surface& surface, const std::string& path);
// Reads a PNG of any colour type into 0x00RRGGBB pixels (alpha dropped); false on failure.
bool ReadPng(const std::string& path, engine::Surface* out);

}  // namespace dovra
