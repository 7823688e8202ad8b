// The program's entry point and its one window.
#pragma once

#include "win16.h"

// The window's size: the whole classic screen. The checker judges pictures and hotspots
// against it too.
#define SCREEN_WIDTH 640
#define SCREEN_HEIGHT 480

extern HINSTANCE hInst;        // the program's instance, taken at WM_CREATE
extern DLGPROC titleDlgThunk;  // the title dialog's procedure instance, made at WM_CREATE

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
LRESULT PlayerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
