// What a program may do with the message boxes that are up besides answering them itself: a
// kiosk's idle reset closes them, so that no box waits for a visitor who has gone.
#pragma once

namespace dovra::user {

// Closes every message box that is up, the topmost first, as its OK button would; each
// MessageBox call then returns IDOK as its loop next looks. The keyboard goes to the window
// beneath them at once, so a key that follows reaches it. Returns how many were closed.
int CloseMessageBoxes();

}  // namespace dovra::user
