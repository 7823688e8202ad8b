// SDL's events as the program's input events.
#pragma once

#include <SDL.h>

#include "display/display.h"

namespace dovra::display::sdl {

// What an SDL event means to the program; kind kNone for events it has no use for. Mouse
// positions are the window's own pixels.
InputEvent Translate(const SDL_Event& event);

// Waits for the next event the program has a use for, from the window system that `window`
// is on. A broken connection reads as a close: there is no more input to wait for. With a
// timeout (in milliseconds; -1 waits for ever) an event of kind kNone says that the time
// passed first.
InputEvent WaitInput(SDL_Window* window, int timeoutMs = -1);

}  // namespace dovra::display::sdl
