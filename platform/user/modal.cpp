#include "user/modal.h"

#include <algorithm>

#include "user/controls.h"
#include "user/window.h"

namespace dovra::user {
namespace {

// Enter answers for the default button, or IDOK when there is none.
int DefaultCommand(HWND dialog) {
  Window* button = Find(DefaultButton(dialog));
  return button ? button->id : IDOK;
}

void MoveFocus(HWND dialog) {
  std::vector<HWND> stops;
  for (HWND child : ChildrenOf(dialog)) {
    Window* c = Find(child);
    if (c->visible && c->enabled && (c->style & WS_TABSTOP)) stops.push_back(child);
  }
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), GetFocus());
  SetFocus(it == stops.end() || ++it == stops.end() ? stops.front() : *it);
}

}  // namespace

bool HandleDialogKey(HWND dialog, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !IsWithin(msg.hwnd, dialog)) return false;
  switch (msg.wParam) {
    case VK_RETURN:
      SendMessage(dialog, WM_COMMAND, WPARAM(DefaultCommand(dialog)), 0);
      return true;
    case VK_ESCAPE:
      SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
      return true;
    case VK_TAB:
      MoveFocus(dialog);
      return true;
    default:
      return false;
  }
}

void RunModalLoop(HWND window, const bool* done) {
  MSG msg;
  while (!*done && Find(window)) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    if (HandleDialogKey(window, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace dovra::user
