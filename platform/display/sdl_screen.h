// The renderer and screen texture behind an SDL display's window, and its arrow pointer,
// made and taken down one way for both SDL displays.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/surface.h"

namespace dovra::display::sdl {

// Gives `window` the software renderer and a 640 x 480 texture in the screen's pixel layout.
// False with a one-line message in `error` when either cannot be made; the caller then takes
// down what was made.
bool StartRenderer(SDL_Window* window, SDL_Renderer** renderer, SDL_Texture** texture,
                   std::string* error);

// Copies the program's screen (its top-left 640 x 480) into the texture; false when there is
// nothing to show.
bool CopyToTexture(SDL_Texture* texture, const engine::Surface& screen);

// Takes down whatever of these was made; null ones are passed over.
void StopWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
                SDL_Cursor* arrow);

// Shows the system's arrow as the pointer, made on first use and kept in `arrow`.
void ShowArrow(SDL_Cursor** arrow);

}  // namespace dovra::display::sdl
