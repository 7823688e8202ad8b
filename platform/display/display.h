// The display: where the screen is shown and where input comes from. One driver is linked
// into each program, and each defines every function here: the SDL2 window (sdl/) for the
// player and the kiosk, the memory display (memory/) for the tests and the checker.
#pragma once

#include <string>
#include <vector>

#include "engine/surface.h"

namespace dovra::display {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct InputEvent {
  enum Kind { kNone, kMouseDown, kMouseUp, kMouseMove, kKeyDown, kKeyUp, kClose, kExpose };
  Kind kind = kNone;
  int x = 0, y = 0;     // screen pixels, for mouse events
  unsigned vk = 0;      // virtual-key code, for key events
  bool shift = false;   // Shift held
  bool alt = false;     // Alt held
  bool repeat = false;  // a key's auto-repeat
};

// Opens the display. False with a one-line message in `error` when it cannot.
bool Open(std::string* error);
void Close();

// Shows the composed screen, of which only `changed` differs from what the last call handed
// over: a display needs to copy no more than that rectangle (the first call's is the whole
// screen, and so is every call after an expose). `screen` is the whole screen all the same,
// kept by the caller until the next call.
void Present(const engine::Surface& screen, const engine::Rect& changed);

// Waits for the next input event. Called only when the program is idle: nothing is posted and
// nothing needs painting.
InputEvent WaitEvent();

// Returns the next input event if one is waiting, without waiting.
bool PollEvent(InputEvent* event);

// A short chime, played without blocking.
void Beep();

// Shows the system's arrow as the pointer over the screen, in place of the window system's
// own default (an X on bare X).
void ShowArrowCursor();

// Sets the window's icon (a 32 x 32 picture and its mask).
void SetIcon(const engine::Surface& image, const std::vector<bool>& opaque);

}  // namespace dovra::display
