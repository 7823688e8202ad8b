// A small program for the platform's tests: one 640 x 480 pop-up window whose procedure
// records what it is sent and can be given extra behaviour per test.
#pragma once

#include <functional>
#include <vector>

#include "win16.h"

namespace dovra::test {

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What the window was sent, in order (WM_CREATE onwards).
std::vector<Received>& Log();
std::vector<UINT> LoggedMessages(UINT only = 0);

// Extra handling for the test; return true when it handled the message.
extern std::function<bool(HWND, UINT, WPARAM, LPARAM)> onMessage;

// Registers the class (light grey background) and creates the window, shown.
HWND CreateTestWindow();

// Runs the message loop until WM_QUIT; returns its wParam.
int RunMessageLoop();

// Destroys a window made by CreateTestWindow and takes the quit message it posts as it goes,
// so that neither the window nor the message ends the next test's loop early.
void DestroyTestWindow(HWND hwnd);

}  // namespace dovra::test
