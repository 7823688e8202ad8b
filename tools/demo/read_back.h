// Reading a written bitmap file back through the engine's own decoder, the one the player
// draws with, to see that the file shows what was drawn.
#pragma once

#include <string>
#include <vector>

#include "demo/bmp_file.h"
#include "demo/canvas.h"

namespace demo {

// Decodes the BMP file at `path` into `picture`; false with a message when the file can't
// be read or the engine draws fewer rows than the picture has.
bool DecodeBmpFile(const std::string& path, Surface* picture, std::string* error);

// The picture as a file of the kind should show it: at 8 bits each pixel becomes the nearest
// colour of the file's `table`; the other kinds keep every colour exactly.
Surface ExpectedPicture(const Surface& drawn, BmpKind kind, const std::vector<Colour>& table);

}  // namespace demo
