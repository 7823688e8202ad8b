// Painting a page: its picture, read from its file afresh, drawn at the page's place.
#pragma once

#include "win16.h"

// Answers WM_PAINT for the page whose picture is the file `file`, with the picture's
// top-left corner at (x, y) of the window. Whatever the picture doesn't cover keeps the
// window's background; a picture that can't be loaded leaves only the background.
void PaintPage(HWND hwnd, LPCSTR file, short x, short y);
