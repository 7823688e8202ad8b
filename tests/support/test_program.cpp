#include "support/test_program.h"

namespace dovra::test {

std::function<bool(HWND, UINT, WPARAM, LPARAM)> onMessage;

std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

std::vector<UINT> LoggedMessages(UINT only) {
  std::vector<UINT> messages;
  for (const Received& r : Log()) {
    if (only == 0 || r.message == only) messages.push_back(r.message);
  }
  return messages;
}

static LRESULT TestWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({message, wParam, lParam});
  if (onMessage && onMessage(hwnd, message, wParam, lParam)) return 0;
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND CreateTestWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = TestWndProc;
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = "TestWindow";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("TestWindow", "Test", WS_POPUP, 0, 0, 640, 480, 0, 0, 1, nullptr);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return hwnd;
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}

void DestroyTestWindow(HWND hwnd) {
  DestroyWindow(hwnd);
  RunMessageLoop();
}

}  // namespace dovra::test
