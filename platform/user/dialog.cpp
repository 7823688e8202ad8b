// Modal dialogs built from templates among the program's resources.
#include <memory>

#include "engine/font.h"
#include "user/canvas.h"
#include "user/controls.h"
#include "user/dialog_template.h"
#include "user/modal.h"
#include "user/resources.h"
#include "user/window.h"

namespace dovra::user {
namespace {

constexpr const char* kDialogClass = "#DIALOG";

struct DialogState {
  DLGPROC proc = nullptr;
  bool ended = false;
  int result = 0;
};

DialogState* DialogStateOf(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? static_cast<DialogState*>(w->extra.get()) : nullptr;
}

LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = DialogStateOf(hwnd);
  if (state && state->proc && message != WM_CREATE && state->proc(hwnd, message, wParam, lParam)) {
    return TRUE;
  }
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE:
      // Closing a dialog is cancelling it.
      PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Dialog units are quarters of the system font's average character width across and eighths
// of its height down.
int UnitsAcross(int units) {
  return units * engine::SystemFontMetrics().avgCharWidth / 4;
}
int UnitsDown(int units) {
  return units * engine::SystemFontMetrics().height / 8;
}

HWND CreateDialogWindow(HINSTANCE instance, const DialogTemplate& t, HWND owner) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterInternalClass(kDialogClass, DialogProc, GetStockObject(WHITE_BRUSH));
    RegisterControlClasses();
  }
  // The template gives the client area; the frame goes around it.
  Window* o = Find(owner);
  engine::Rect origin = o ? ClientOnScreen(o) : engine::Rect{};
  WindowSize size = WindowSizeFor(t.style, UnitsAcross(t.width), UnitsDown(t.height));
  HWND dialog = CreateWindow(kDialogClass, "", t.style & ~WS_VISIBLE,
                             origin.left + UnitsAcross(t.x), origin.top + UnitsDown(t.y),
                             size.width, size.height, owner, 0, instance, nullptr);
  for (const ControlTemplate& c : t.controls) {
    CreateWindow(c.cls.c_str(), c.text.c_str(), c.style | WS_CHILD, UnitsAcross(c.x),
                 UnitsDown(c.y), UnitsAcross(c.width), UnitsDown(c.height), dialog,
                 HMENU(WORD(c.id)), instance, nullptr);
  }
  return dialog;
}

// Where the focus goes when the dialog's procedure asks for it: the default button, or else
// the first control that takes the focus.
HWND FirstTabStop(HWND dialog) {
  if (HWND button = DefaultButton(dialog)) return button;
  for (HWND child : ChildrenOf(dialog)) {
    if (Find(child)->style & WS_TABSTOP) return child;
  }
  return 0;
}

}  // namespace
}  // namespace dovra::user

using namespace dovra::user;

int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc) {
  const Resource* resource = FindResource(lpTemplate);
  DialogTemplate t;
  std::string error;
  if (!resource || !ParseDialogTemplate(resource->data, resource->size, &t, &error)) return -1;

  HWND dialog = CreateDialogWindow(hInstance, t, hWndParent);
  Window* w = Find(dialog);
  if (!w) return -1;
  auto state = std::make_shared<DialogState>();
  state->proc = lpDialogFunc;
  w->extra = state;

  EnableWindow(hWndParent, FALSE);
  if (lpDialogFunc(dialog, WM_INITDIALOG, 0, 0)) SetFocus(FirstTabStop(dialog));
  if (IsWindow(dialog) && !state->ended) {
    HWND focus = GetFocus();
    ShowWindow(dialog, SW_SHOWNORMAL);
    if (focus && focus != dialog) SetFocus(focus);
    RunModalLoop(dialog, &state->ended);
  }
  EnableWindow(hWndParent, TRUE);
  DestroyWindow(dialog);
  return state->ended ? state->result : -1;
}

BOOL EndDialog(HWND hDlg, int nResult) {
  DialogState* state = DialogStateOf(hDlg);
  if (!state) return FALSE;
  state->ended = true;
  state->result = nResult;
  return TRUE;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  for (HWND child : ChildrenOf(hDlg)) {
    if (Find(child)->id == (nIDDlgItem & 0xFFFF)) return child;
  }
  return 0;
}
