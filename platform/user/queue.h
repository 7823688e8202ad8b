// The message queue and the translation of the display's input into messages.
#pragma once

#include "display/display.h"
#include "win16.h"

namespace dovra::user {

// Turns one input event from the display into messages for the window it concerns.
void HandleInput(const display::InputEvent& event);

// Forgets every queued message (tests start each program afresh).
void ClearQueue();

}  // namespace dovra::user
