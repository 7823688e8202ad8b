// The keyboard focus and the mouse capture.
#pragma once

#include "win16.h"

namespace dovra::user {

// True when the focus is on `hwnd` or on one of its children.
bool FocusWithin(HWND hwnd);
// After a top-level window that held the focus closes: the focus goes to its owner, or else
// to the topmost window still up that takes input.
void FocusAfterClosing(HWND owner);
// The window that keys go to: the focus, or else the topmost window that takes input.
HWND KeyboardTarget();

// While a window holds the capture, the mouse's button messages go to it (a pressed button
// follows the pointer until it is released).
void SetCaptureWindow(HWND hwnd);
HWND CaptureWindow();
void ReleaseCaptureOf(HWND hwnd);

}  // namespace dovra::user
