// What a window does with a message its own procedure leaves alone.
#include "user/window.h"

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (Msg) {
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hWnd, &ps);
      EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_SYSKEYDOWN:
      // Alt+F4 asks the window to close, as it does for any window on a desktop.
      if (wParam == VK_F4) {
        dovra::user::Window* top = dovra::user::TopLevelOf(dovra::user::Find(hWnd));
        if (top) PostMessage(top->handle, WM_CLOSE, 0, 0);
      }
      return 0;
    default:
      return 0;
  }
}
