#include "user/queue.h"

#include <chrono>
#include <deque>

#include "user/focus.h"
#include "user/paint.h"
#include "user/screen.h"
#include "user/window.h"

namespace dovra::user {
namespace {

struct Queue {
  std::deque<MSG> messages;
  bool quitPosted = false;
  int quitCode = 0;
};

Queue& Q() {
  static Queue queue;
  return queue;
}

DWORD Now() {
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - start;
  return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// A window takes input only while it and every window it sits in are enabled.
bool EnabledWithAncestors(Window* w) {
  for (; w; w = IsTopLevel(w) ? nullptr : Find(w->parent)) {
    if (!w->enabled) return false;
  }
  return true;
}

LPARAM PointParam(int x, int y) {
  return MAKELONG(WORD(x), WORD(y));
}

void PostMouse(const display::InputEvent& e, UINT message) {
  HWND target = CaptureWindow();
  if (!target) target = WindowFromPoint(e.x, e.y);
  Window* w = Find(target);
  if (!w || !EnabledWithAncestors(w)) return;
  engine::Rect client = ClientOnScreen(w);
  WPARAM keys = e.shift ? MK_SHIFT : 0;
  if (message == WM_LBUTTONDOWN || (message == WM_MOUSEMOVE && CaptureWindow())) {
    keys |= MK_LBUTTON;
  }
  PostMessage(target, message, keys, PointParam(e.x - client.left, e.y - client.top));
}

void PostKey(const display::InputEvent& e, bool down) {
  HWND target = KeyboardTarget();
  Window* w = Find(target);
  if (!w || !EnabledWithAncestors(TopLevelOf(w))) return;
  UINT message = e.alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  LPARAM flags = 1;                                 // repeat count
  if (e.alt) flags |= LPARAM(1) << 29;              // context code: Alt held
  if (e.repeat || !down) flags |= LPARAM(1) << 30;  // the key was down before
  if (!down) flags |= LPARAM(1) << 31;
  PostMessage(target, message, e.vk, flags);
}

// The display asks the program to close: the main window, the first still up, is told.
void PostClose() {
  for (HWND hwnd : ZOrder()) {
    Window* w = Find(hwnd);
    if (w && !w->owner) {
      PostMessage(hwnd, WM_CLOSE, 0, 0);
      return;
    }
  }
  PostQuitMessage(0);
}

void TranslateWaitingInput() {
  display::InputEvent event;
  while (display::PollEvent(&event)) HandleInput(event);
}

}  // namespace

void HandleInput(const display::InputEvent& e) {
  switch (e.kind) {
    case display::InputEvent::kMouseDown:
      PostMouse(e, WM_LBUTTONDOWN);
      break;
    case display::InputEvent::kMouseUp:
      PostMouse(e, WM_LBUTTONUP);
      break;
    case display::InputEvent::kMouseMove:
      if (CaptureWindow()) PostMouse(e, WM_MOUSEMOVE);
      break;
    case display::InputEvent::kKeyDown:
      PostKey(e, true);
      break;
    case display::InputEvent::kKeyUp:
      PostKey(e, false);
      break;
    case display::InputEvent::kClose:
      PostClose();
      break;
    case display::InputEvent::kExpose:
      ScreenChanged();
      break;
    case display::InputEvent::kNone:
      break;
  }
}

void ClearQueue() {
  Q() = Queue{};
}

}  // namespace dovra::user

BOOL GetMessage(MSG* lpMsg, HWND /*hWnd*/, UINT /*wMsgFilterMin*/, UINT /*wMsgFilterMax*/) {
  using namespace dovra::user;
  Queue& q = Q();
  for (;;) {
    TranslateWaitingInput();
    if (!q.messages.empty()) {
      *lpMsg = q.messages.front();
      q.messages.pop_front();
      return TRUE;
    }
    // The quit message comes after everything posted before it, and before any paint.
    if (q.quitPosted) {
      q.quitPosted = false;
      *lpMsg = MSG{0, WM_QUIT, WPARAM(q.quitCode), 0, Now(), {}};
      return FALSE;
    }
    // Paints are not queued: they are made up when nothing else waits, so several
    // invalidations make one paint.
    if (HWND hwnd = NextWindowToPaint()) {
      *lpMsg = MSG{hwnd, WM_PAINT, 0, 0, Now(), {}};
      return TRUE;
    }
    PresentIfChanged();
    HandleInput(dovra::display::WaitEvent());
  }
}

BOOL TranslateMessage(const MSG* lpMsg) {
  return lpMsg != nullptr;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
  if (!lpMsg || !lpMsg->hwnd) return 0;
  return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd && !dovra::user::Find(hWnd)) return FALSE;
  dovra::user::Q().messages.push_back(MSG{hWnd, Msg, wParam, lParam, dovra::user::Now(), {}});
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  dovra::user::Q().quitPosted = true;
  dovra::user::Q().quitCode = nExitCode;
}
