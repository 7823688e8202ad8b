// Painting: which windows need a paint, and handing their device contexts out.
#pragma once

#include "win16.h"

namespace dovra::user {

// The first window, in stacking and tree order, that needs painting; 0 when none does.
HWND NextWindowToPaint();
// Connects the drawing calls to the window table. BeginPaint and GetDC call it before they
// hand out a device context; connecting again changes nothing.
void ConnectGdi();

}  // namespace dovra::user
