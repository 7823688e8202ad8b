// A small Win16 program that exercises the platform the way the show does: a full-screen
// pop-up window with a class brush, filled rectangles, a line of text, and answers to the
// mouse and the keyboard. A click leaves a marker; a key changes the markers' colour and is
// listed by its virtual-key code, so that the real display's key translation shows on the
// screen; Return also beeps; Escape ends the program with status 0.
//
// It is built twice, on the SDL display and on the memory display, and the two must draw
// the same pixels.
#include <cstdio>

#include "win16.h"

namespace {

constexpr int kMaxMarkers = 16;
constexpr int kMarkerHalf = 6;
constexpr COLORREF kMarkerColours[] = {RGB(0, 0, 0), RGB(255, 0, 255), RGB(0, 160, 160)};
constexpr int kColourCount = int(sizeof(kMarkerColours) / sizeof(kMarkerColours[0]));

POINT g_markers[kMaxMarkers];
int g_markerCount = 0;
int g_colour = 0;

constexpr int kMaxKeys = 32;
constexpr int kKeysPerLine = 16;
WPARAM g_keys[kMaxKeys];
int g_keyCount = 0;

void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT r{left, top, right, bottom};
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

void PaintProbe(HDC hdc) {
  Fill(hdc, 40, 80, 200, 200, RGB(255, 0, 0));
  Fill(hdc, 240, 80, 400, 200, RGB(0, 255, 0));
  Fill(hdc, 440, 80, 600, 200, RGB(0, 0, 255));
  Fill(hdc, 120, 150, 520, 170, RGB(255, 255, 0));  // overlaps the three
  const char text[] = "Dovra platform probe";
  TextOut(hdc, 40, 30, text, int(sizeof(text) - 1));
  for (int first = 0; first < g_keyCount; first += kKeysPerLine) {
    char line[3 * kKeysPerLine + 1];
    int length = 0;
    for (int i = first; i < g_keyCount && i < first + kKeysPerLine; ++i) {
      length += std::snprintf(line + length, sizeof(line) - length, "%02X ", unsigned(g_keys[i]));
    }
    TextOut(hdc, 40, 280 + 20 * (first / kKeysPerLine), line, length);
  }
  // The current marker colour, so that a key press shows even before any click.
  Fill(hdc, 600, 440, 630, 470, kMarkerColours[g_colour]);
  for (int i = 0; i < g_markerCount; ++i) {
    const POINT& p = g_markers[i];
    Fill(hdc, p.x - kMarkerHalf, p.y - kMarkerHalf, p.x + kMarkerHalf, p.y + kMarkerHalf,
         kMarkerColours[g_colour]);
  }
}

void AddMarker(HWND hwnd, LPARAM lParam) {
  if (g_markerCount == kMaxMarkers) return;
  g_markers[g_markerCount++] = POINT{LOWORD(lParam), HIWORD(lParam)};
  InvalidateRect(hwnd, nullptr, TRUE);
}

bool IsModifier(WPARAM vk) {
  return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
}

LRESULT ProbeWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      PaintProbe(hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      AddMarker(hwnd, lParam);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        DestroyWindow(hwnd);
      } else if (!IsModifier(wParam)) {
        g_colour = (g_colour + 1) % kColourCount;
        if (g_keyCount < kMaxKeys) g_keys[g_keyCount++] = wParam;
        if (wParam == VK_RETURN) MessageBeep(0);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/, int nCmdShow) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ProbeWndProc;
  wc.hInstance = hInstance;
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = "DovraProbe";
  if (!RegisterClass(&wc)) return 1;
  HWND hwnd =
      CreateWindow("DovraProbe", "Dovra probe", WS_POPUP, 0, 0, 640, 480, 0, 0, hInstance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, nCmdShow);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}
