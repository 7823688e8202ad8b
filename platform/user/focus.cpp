// The keyboard focus and the mouse capture: which window keys and a held button go to.
#include "user/focus.h"

#include "user/window.h"

namespace dovra::user {
namespace {

HWND focus = 0;
HWND capture = 0;

// Focus goes only to a window the user can see and reach.
bool CanTakeFocus(Window* w) {
  return w && w->visible && w->enabled;
}

HWND TopmostTakingInput() {
  const auto& z = ZOrder();
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    if (CanTakeFocus(Find(*it))) return *it;
  }
  return 0;
}

}  // namespace

bool FocusWithin(HWND hwnd) {
  return IsWithin(focus, hwnd);
}

void FocusAfterClosing(HWND owner) {
  Window* o = Find(owner);
  SetFocus(CanTakeFocus(o) ? owner : TopmostTakingInput());
}

HWND KeyboardTarget() {
  return Find(focus) ? focus : TopmostTakingInput();
}

void SetCaptureWindow(HWND hwnd) {
  capture = hwnd;
}
HWND CaptureWindow() {
  return Find(capture) ? capture : 0;
}
void ReleaseCaptureOf(HWND hwnd) {
  if (capture == hwnd) capture = 0;
}

}  // namespace dovra::user

HWND SetFocus(HWND hWnd) {
  using namespace dovra::user;
  HWND previous = focus;
  if (hWnd && !Find(hWnd)) return 0;
  if (hWnd == previous) return previous;
  focus = hWnd;
  if (Find(previous)) SendMessage(previous, WM_KILLFOCUS, hWnd, 0);
  if (Find(hWnd)) SendMessage(hWnd, WM_SETFOCUS, previous, 0);
  return previous;
}

HWND GetFocus() {
  return dovra::user::Find(dovra::user::focus) ? dovra::user::focus : 0;
}
