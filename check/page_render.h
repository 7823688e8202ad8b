// A page painted by the player's own paint on the memory display.
#pragma once

#include "engine/surface.h"
#include "shell/pages.h"

namespace dovra::check {

// The 640 x 480 window as the player paints `page`: the light grey background, and the
// picture where PaintPage draws it. Call only for a picture that LoadDibFile can read, so
// that no error box comes up.
engine::Surface RenderPage(const Page& page);

// True when some pixel of `screen` is not the window's grey.
bool DrawsAnything(const engine::Surface& screen);

}  // namespace dovra::check
