// Pictures for the browser: a surface as PNG bytes in memory, made quickly rather than small,
// since they only cross this machine's loopback.
#pragma once

#include <string>

#include "engine/surface.h"

namespace dovra::edit {

// The surface as an 8-bit RGB PNG; empty when libpng fails.
std::string PngBytes(const engine::Surface& surface);

}  // namespace dovra::edit
