// The title dialog: opened whenever the title is due; it reads the script, and closing it
// starts the show at page 0.
#pragma once

#include "win16.h"

BOOL TitleDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// With TRUE, the title confirms itself as soon as it has read the script, before it is ever
// drawn, as if its OK were pressed: a station may have no one to press it. The kiosk sets this
// before the show starts when asked to; the player never does, and the title waits for OK.
void SetTitleConfirmsItself(BOOL confirms);
