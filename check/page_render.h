// A page painted by the player's own paint on the memory display.
#pragma once

#include <cstdint>

#include "engine/surface.h"
#include "script/page_record.h"

namespace dovra::check {

// The 640 x 480 window as the player paints `page`: the light grey background, and the
// picture where PaintPage draws it. Call only for a picture that LoadDibFile can read, so
// that no error box comes up.
engine::Surface RenderPage(const Page& page);

// The window's grey as a pixel of the screen.
std::uint32_t WindowGrey();
// True when some pixel of `screen` is not the window's grey.
bool DrawsAnything(const engine::Surface& screen);

}  // namespace dovra::check
