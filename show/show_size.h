// The show's size: the whole classic screen, 640 x 480, whatever the screen it is shown on.
// Apart from the window itself, so that code that can't take the platform's API (the picture
// importer, beside its own libraries' headers) still has the one definition.
#pragma once

#define SCREEN_WIDTH 640
#define SCREEN_HEIGHT 480
