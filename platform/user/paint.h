// Painting: which windows need a paint, and handing their device contexts out.
#pragma once

#include <cstdint>

#include "win16.h"

namespace dovra::user {

// The first window, in stacking and tree order, that needs painting; 0 when none does.
HWND NextWindowToPaint();
// BeginPaint's erase of a window's client area, done later but before anything can see the
// window: by the window's first drawing call, its EndPaint or the next composing of the
// screen. PayOwedErases does every one still owed.
void OweErase(HWND hwnd, std::uint32_t colour);
void PayOwedErases();
// Connects the drawing calls to the window table. BeginPaint and GetDC call it before they
// hand out a device context; connecting again changes nothing.
void ConnectGdi();

}  // namespace dovra::user
