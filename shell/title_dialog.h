// The title dialog: opened whenever the title is due; it reads the script, and closing it
// starts the show at page 0.
#pragma once

#include "win16.h"

BOOL TitleDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
