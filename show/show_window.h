// The show's window: borderless at the screen's origin, 640 x 480 whatever the screen, light
// grey wherever a page's picture does not reach. The player opens it; the checker and the
// editor paint pages into one just like it, and judge pictures and hotspots against it.
#pragma once

#include "show/show_size.h"
#include "win16.h"

#define SHOW_WINDOW_STYLE WS_POPUP
// What every erased area shows.
#define SHOW_WINDOW_BRUSH LTGRAY_BRUSH

// The colour SHOW_WINDOW_BRUSH paints.
COLORREF ShowWindowGrey();
