// The compositor: the screen shows each top-level window's surface, in stacking order.
#pragma once

#include "engine/surface.h"

namespace dovra::user {

// The screen as it looks now: the desktop, then each visible top-level window from the
// bottom of the stack up.
engine::Surface ComposeScreen();
// Hands the screen to the display when anything changed since it was last shown.
void PresentIfChanged();

}  // namespace dovra::user
