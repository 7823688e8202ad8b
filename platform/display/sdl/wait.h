// Waiting for the window system without SDL's own blocking wait. While SDL blocks in
// SDL_WaitEvent it wakes itself for every event it queues by sending a message to the window
// over a second X connection of its own; nothing orders that message against the window's
// destruction on the first connection, so on a busy server it could reach a window already
// gone, and Xlib's default error handler would end the program with status 1 as it closed.
// Here the program waits on the window system's connection itself and only ever polls SDL,
// so SDL never sends that message at all.
#pragma once

#include <SDL.h>

namespace dovra::display::sdl {

// Waits until the window system has input for `window`'s connection, a signal arrives or
// `timeoutMs` pass (-1: no limit). Polling SDL afterwards finds what came. False when the
// connection broke.
bool WaitForWindowSystem(SDL_Window* window, int timeoutMs);

}  // namespace dovra::display::sdl
