// The program's entry point and its one window.
#pragma once

#include "win16.h"

#include "show/show_window.h"

extern HINSTANCE hInst;        // the program's instance, taken at WM_CREATE
extern DLGPROC titleDlgThunk;  // the title dialog's procedure instance, made at WM_CREATE

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
LRESULT PlayerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
