#include "user/controls.h"

#include <memory>

#include "engine/icon.h"
#include "user/canvas.h"
#include "user/focus.h"
#include "user/icons.h"

namespace dovra::user {
namespace {

struct ButtonState {
  bool tracking = false;  // the button was pressed and is following the pointer or Space
  bool pressed = false;   // drawn pushed in
};

ButtonState& ButtonStateOf(Window* w) {
  if (!w->extra) w->extra = std::make_shared<ButtonState>();
  return *static_cast<ButtonState*>(w->extra.get());
}

bool IsDefault(const Window* w) {
  return (w->style & 0x0F) == BS_DEFPUSHBUTTON;
}

// A classic push button: a black outline with cut corners (thicker on the default button),
// a raised grey face, and pushed in while held.
void PaintButton(Window* w) {
  Canvas c = CanvasOf(w);
  int width = w->client.width(), height = w->client.height();
  int border = IsDefault(w) ? 2 : 1;
  bool pressed = ButtonStateOf(w).pressed;
  c.Fill(0, 0, width, height, colours::kWhite);
  c.Fill(1, 0, width - 1, height, colours::kBlack);
  c.Fill(0, 1, width, height - 1, colours::kBlack);
  int l = border, t = border, r = width - border, b = height - border;
  c.Fill(l, t, r, b, colours::kFace);
  if (pressed) {
    c.Fill(l, t, r, t + 1, colours::kShadow);
    c.Fill(l, t, l + 1, b, colours::kShadow);
  } else {
    c.Fill(l, t, r - 1, t + 2, colours::kWhite);
    c.Fill(l, t, l + 2, b - 1, colours::kWhite);
    c.Fill(l, b - 2, r, b, colours::kShadow);
    c.Fill(r - 2, t, r, b, colours::kShadow);
    c.Fill(r - 1, t, r, t + 1, colours::kFace);
  }
  int shift = pressed ? 1 : 0;
  engine::Rect face{l + shift, t + shift, r + shift, b + shift};
  c.CentredText(face, w->text, colours::kBlack);
  if (GetFocus() == w->handle) c.DottedFrame(l + 3 + shift, t + 3 + shift, r - 3, b - 3);
}

void SetPressed(Window* w, bool pressed) {
  if (ButtonStateOf(w).pressed == pressed) return;
  ButtonStateOf(w).pressed = pressed;
  InvalidateRect(w->handle, nullptr, FALSE);
}

void Click(Window* w) {
  SendMessage(w->parent, WM_COMMAND, WPARAM(w->id), MAKELONG(WORD(w->handle), 0));
}

bool Inside(Window* w, LPARAM lParam) {
  int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
  return x >= 0 && y >= 0 && x < w->client.width() && y < w->client.height();
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  ButtonState& s = ButtonStateOf(w);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      PaintButton(w);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      SetCaptureWindow(hwnd);
      s.tracking = true;
      SetPressed(w, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s.tracking) SetPressed(w, Inside(w, lParam));
      return 0;
    case WM_LBUTTONUP: {
      // A click is a press and a release inside the button.
      bool clicked = s.tracking && Inside(w, lParam);
      ReleaseCaptureOf(hwnd);
      s.tracking = false;
      SetPressed(w, false);
      if (clicked) Click(w);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SetPressed(w, true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && s.pressed) {
        SetPressed(w, false);
        Click(w);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void PaintStatic(Window* w) {
  Canvas c = CanvasOf(w);
  if ((w->style & 0x0F) == SS_ICON) {
    if (const engine::Icon* icon = FindIcon(w->icon)) {
      engine::DrawIcon(*c.surface, c.clip, c.originX, c.originY, *icon);
    }
    return;
  }
  c.Fill(0, 0, w->client.width(), w->client.height(), colours::kWhite);
  c.Text(0, 0, w->text, colours::kBlack);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  switch (message) {
    case WM_CREATE:
      // An icon control shows the icon its text names, at the icon's own size.
      if ((w->style & 0x0F) == SS_ICON) {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        w->icon = LoadIcon(cs->hInstance, w->text.c_str());
        if (const engine::Icon* icon = FindIcon(w->icon)) {
          w->rect.right = w->rect.left + icon->image.width;
          w->rect.bottom = w->rect.top + icon->image.height;
          w->client = {0, 0, icon->image.width, icon->image.height};
        }
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      PaintStatic(w);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

HWND DefaultButton(HWND dialog) {
  for (HWND child : ChildrenOf(dialog)) {
    Window* c = Find(child);
    if (c->cls && c->cls->name == kButtonClass && IsDefault(c)) return child;
  }
  return 0;
}

void RegisterControlClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterInternalClass(kButtonClass, ButtonProc, 0);
  RegisterInternalClass(kStaticClass, StaticProc, 0);
}

}  // namespace dovra::user
