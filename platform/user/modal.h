// The nested message loop that dialogs and message boxes run while they are up.
#pragma once

#include "win16.h"

namespace dovra::user {

// Runs messages for every window until `*done` is set or `window` is gone. Keys for `window`
// go through its dialog keys first (Enter, Escape, Tab). A quit message ends the loop and is
// posted again, so the loop that called this one ends too.
void RunModalLoop(HWND window, const bool* done);

// Enter and Escape turn into WM_COMMAND with IDOK (or the default button's id) and IDCANCEL;
// Tab moves the focus among the controls that take it. True when the key was used.
bool HandleDialogKey(HWND dialog, const MSG& msg);

}  // namespace dovra::user
