// Loading the system font from a named file. The program always uses the one installed font
// file; the tests use this to try files that are missing or broken.
#pragma once

#include <string>

namespace dovra::engine {

// Renders the font at `path` and makes it the system font. On failure returns false, fills
// `error` with a one-line message naming the path, and keeps the font that was loaded before.
bool LoadFontFile(const std::string& path, std::string* error);

}  // namespace dovra::engine
