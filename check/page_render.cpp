// Painting pages for the checker: one hidden-away window of the player's size and background,
// whose paint is the player's PaintPage, read back from what the memory display was shown.
#include "page_render.h"

#include "bitmap/paint_page.h"
#include "display/memory/memory.h"
#include "show/show_window.h"
#include "win16.h"

namespace dovra::check {
namespace {

const Page* painting = nullptr;
engine::Surface painted;

LRESULT CheckWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && painting != nullptr) {
    PaintPage(hwnd, painting->file, painting->x, painting->y);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND PageWindow() {
  static HWND hwnd = 0;
  if (hwnd != 0 && IsWindow(hwnd)) return hwnd;
  WNDCLASS wc = {};
  wc.lpfnWndProc = CheckWndProc;
  wc.hInstance = 1;
  wc.hbrBackground = GetStockObject(SHOW_WINDOW_BRUSH);
  wc.lpszClassName = "DovraCheck";
  RegisterClass(&wc);
  hwnd = CreateWindow("DovraCheck", "Dovra", SHOW_WINDOW_STYLE, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0, 1,
                      NULL);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return hwnd;
}

}  // namespace

engine::Surface RenderPage(const Page& page) {
  painting = &page;
  HWND hwnd = PageWindow();
  InvalidateRect(hwnd, NULL, TRUE);
  // The step runs once the paint is done and the screen has been presented.
  memory::AddStep([] {
    painted = memory::LastPresented();
    PostQuitMessage(0);
  });
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  painting = nullptr;
  return painted;
}

std::uint32_t WindowGrey() {
  COLORREF grey = ShowWindowGrey();
  return engine::Pixel(grey & 0xFF, (grey >> 8) & 0xFF, (grey >> 16) & 0xFF);
}

bool DrawsAnything(const engine::Surface& screen) {
  const std::uint32_t grey = WindowGrey();
  for (std::uint32_t p : screen.pixels) {
    if (p != grey) return true;
  }
  return false;
}

}  // namespace dovra::check
