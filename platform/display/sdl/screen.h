// The SDL display's window surface, which the display draws its frames into in software, and
// its arrow pointer.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/surface.h"

namespace dovra::display::sdl {

// Settles, before the window's surface is first asked for, how SDL gives it: on X, the
// window's own pixels sent straight to the X server.
void PrepareWindowSurface();

// The window's surface as it is now (made again by SDL after the window changed size), with
// in `opaque` the bits that make a pixel of ours opaque in its format; null when there is
// none or its pixels are not 32-bit red, green, blue.
SDL_Surface* WindowSurface(SDL_Window* window, std::uint32_t* opaque);

// Fills `r`, clipped to the surface, with black.
void FillBlack(SDL_Surface* surface, std::uint32_t opaque, const engine::Rect& r);

// Sends `r` of the window's surface to the screen; an empty `r` sends the whole window.
void SendToScreen(SDL_Window* window, const engine::Rect& r);

// Takes down whatever of these was made; null ones are passed over.
void StopWindow(SDL_Window* window, SDL_Cursor* arrow);

// Shows the system's arrow as the pointer, made on first use and kept in `arrow`.
void ShowArrow(SDL_Cursor** arrow);

}  // namespace dovra::display::sdl
