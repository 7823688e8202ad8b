// The kiosk display's own controls, beyond the display interface every driver gives: set by
// the kiosk's start-up before the display opens.
#pragma once

namespace dovra::display {

// After this many seconds without input the show is sent F1; 0 turns it off.
void SetIdleReset(int seconds);

}  // namespace dovra::display
