// Starting SDL's video for a display someone can see.
#pragma once

#include <string>

namespace dovra::display::sdl {

// Starts SDL's video on the first driver that finds a display. False with a one-line message
// in `error` (what was looked for and why it was not found) when none does.
bool StartVideo(std::string* error);

}  // namespace dovra::display::sdl
