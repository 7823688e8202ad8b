// The renderer and screen texture behind the SDL display's window, and its arrow pointer.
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

// A texture `width` x `height` in the screen's pixel layout that the renderer draws into and
// then copies out of filtered linearly; null when it cannot be made.
SDL_Texture* MakeStage(SDL_Renderer* renderer, int width, int height);

// Copies the `changed` rectangle of the program's screen (within its top-left 640 x 480) into
// the texture and gives that rectangle in `area`; false when there is nothing to copy.
// `screen` holds valid pixels only inside `changed`.
bool CopyToTexture(SDL_Texture* texture, const engine::Surface& screen, const engine::Rect& changed,
                   SDL_Rect* area);

// Shows a black window until the first frame comes; black is also the colour the renderer
// clears to from then on (the kiosk's border).
void ShowBlack(SDL_Renderer* renderer);

// Whether the renderer's target keeps the last frame after a present (the software renderer
// draws into the window's own surface), so a frame may be redrawn in part.
bool KeepsFrame(SDL_Renderer* renderer);

// Takes down whatever of these was made; null ones are passed over.
void StopWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
                SDL_Cursor* arrow);

// Shows the system's arrow as the pointer, made on first use and kept in `arrow`.
void ShowArrow(SDL_Cursor** arrow);

}  // namespace dovra::display::sdl
