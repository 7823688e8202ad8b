#include "shell/main_window.h"

#include <cstdio>

#include "bitmap/paint_page.h"
#include "show/pages.h"
#include "shell/title_dialog.h"

#define READOUT_SIZE 80

HINSTANCE hInst;
DLGPROC titleDlgThunk;

static const char className[] = "Dovra";

static void RegisterPlayerClass(HINSTANCE hInstance) {
  WNDCLASS wc;
  wc.style = 0;
  wc.lpfnWndProc = PlayerWndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = hInstance;
  // hInst is first set inside CreateWindow, after the class exists: the icon comes from
  // the instance WinMain was given.
  wc.hIcon = LoadIcon(hInstance, "dovra_icon");
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = GetStockObject(SHOW_WINDOW_BRUSH);
  wc.lpszMenuName = NULL;
  wc.lpszClassName = className;
  RegisterClass(&wc);
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR /*lpCmdLine*/, int /*nCmdShow*/) {
  MSG msg;
  HWND hwnd;

  if (!hPrevInstance) RegisterPlayerClass(hInstance);
  hwnd = CreateWindow(className, "Dovra", SHOW_WINDOW_STYLE, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0,
                      hInstance, NULL);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return (int)msg.wParam;
}

static void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  const Page* page;

  if (currentPage < 0) {
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    DialogBox(hInst, "title_dialog", hwnd, titleDlgThunk);
  } else if (currentPage == QUIT_PAGE) {
    // The show is ending: nothing more is drawn, so no message box flashes up.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
  } else {
    page = PageAt(currentPage);
    PaintPage(hwnd, page->file, page->x, page->y);
  }
}

static LRESULT Key(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // Once the quit hotspot is hit the show is ending: nothing changes the page again.
  if (currentPage == QUIT_PAGE && wParam >= VK_F1 && wParam <= VK_F4) return 0;
  switch (wParam) {
    case VK_F1:
      GoFirstPage();
      break;
    case VK_F2:
      GoPreviousPage();
      break;
    case VK_F3:
      GoNextPage();
      break;
    case VK_F4:
      GoLastPage();
      break;
    default:
      return DefWindowProc(hwnd, WM_KEYDOWN, wParam, lParam);
  }
  InvalidateRect(hwnd, NULL, TRUE);
  return 0;
}

// Shift-click: the page and the point, for whoever writes the script.
static void ShowReadout(HWND hwnd, short x, short y) {
  char text[READOUT_SIZE];
  int length = snprintf(text, sizeof text, "%02d  %03d,%03d", currentPage, x, y);
  HDC dc = GetDC(hwnd);
  TextOut(dc, 10, 10, text, length < (int)sizeof text ? length : (int)sizeof text - 1);
  ReleaseDC(hwnd, dc);
}

static void Click(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  short x = (short)LOWORD(lParam);
  short y = (short)HIWORD(lParam);

  if (wParam & MK_SHIFT) {
    ShowReadout(hwnd, x, y);
    return;
  }
  switch (ClickPage(x, y)) {
    case CLICK_NOHIT:
      break;
    case CLICK_QUIT:
      MessageBeep(0);
      PostMessage(hwnd, WM_DESTROY, 0, 0);
      break;
    case CLICK_MOVED:
      MessageBeep(0);
      InvalidateRect(hwnd, NULL, TRUE);
      break;
  }
}

LRESULT PlayerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      hInst = ((CREATESTRUCT*)lParam)->hInstance;
      titleDlgThunk = (DLGPROC)MakeProcInstance((FARPROC)TitleDlgProc, hInst);
      currentPage = -1;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_KEYDOWN:
      return Key(hwnd, wParam, lParam);
    case WM_LBUTTONDOWN:
      if (currentPage != QUIT_PAGE) Click(hwnd, wParam, lParam);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
