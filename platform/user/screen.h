// The compositor: the screen shows each top-level window's surface, in stacking order. It
// keeps the screen as last shown and composes again only the rectangle that changed.
#pragma once

#include "engine/surface.h"
#include "win16.h"

namespace dovra::user {

// Notes that `inSurface` (pixels of the surface that `hwnd` draws into) was drawn.
void WindowDrawn(HWND hwnd, const engine::Rect& inSurface);

// The screen as it looks now: the desktop, then each visible top-level window from the
// bottom of the stack up.
engine::Surface ComposeScreen();

// Composes what changed since the last call and returns that rectangle (empty when nothing
// did); `*screen` is then a screen-sized surface whose pixels inside the rectangle are the
// screen's. When one window fills the whole screen, that is the window's own surface and
// nothing is copied; otherwise the compositor's kept screen.
engine::Rect ComposeChanges(const engine::Surface** screen);

// Hands the changed rectangle to the display when anything changed since it was last shown.
void PresentIfChanged();

}  // namespace dovra::user
