// Picture helpers for the tests: file bytes, and surfaces compared pixel by pixel with PNGs
// of both sides written when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/surface.h"

namespace dovra::test {

// Where a failing test writes the picture called `name` (".png" added): a folder under the
// build folder, made if needed, so that no failure ever writes into the source tree.
std::string FailurePicturePath(const std::string& name);

// The whole file; false (and `out` emptied) when it cannot be read.
bool LoadFileBytes(const std::string& path, std::vector<std::uint8_t>* out);

// Same size and every channel of every pixel within `tolerance`. On failure writes
// "<name>.actual.png" and "<name>.expected.png" where FailurePicturePath says; `name`
// defaults to the running test's name.
::testing::AssertionResult SurfacesMatch(const engine::Surface& actual,
                                         const engine::Surface& expected, int tolerance = 0,
                                         std::string name = "");

}  // namespace dovra::test
