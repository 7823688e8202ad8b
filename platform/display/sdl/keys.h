// The keyboard as virtual keys: what SDL calls a key, in the codes the program's window
// procedures expect.
#pragma once

#include <SDL.h>

namespace dovra::display::sdl {

// The virtual-key code of a key, or 0 for a key that has none.
unsigned VirtualKey(const SDL_Keysym& key);

}  // namespace dovra::display::sdl
