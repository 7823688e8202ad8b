// The window table: classes, creating, showing, enabling and destroying windows, their
// parents and owners. Focus is kept in focus.cpp; this file only tells it when windows go.
#include "user/window.h"

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <map>

#include "display/display.h"
#include "user/focus.h"
#include "user/icons.h"
#include "user/names.h"

namespace dovra::user {
namespace {

constexpr HWND kFirstHandle = 0x10000;

struct State {
  std::map<std::string, WindowClass> classes;  // by name, compared without case
  std::map<HWND, std::unique_ptr<Window>> windows;
  std::vector<HWND> zOrder;
  // Children by parent, in the order they were made: finding a window's children must not
  // walk every window, as painting and hit-testing ask for them on every event.
  std::multimap<HWND, HWND> children;
  HWND nextHandle = kFirstHandle;
};

State& S() {
  static State state;
  return state;
}

// How far the frame reaches in from each side of a window of this style.
struct FrameInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

FrameInsets FrameOf(DWORD style) {
  FrameInsets frame;
  if (style & WS_CHILD) return frame;
  if (style & (DS_MODALFRAME | kStyleCaption)) {
    frame = {kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth};
  }
  if (style & kStyleCaption) frame.top += kCaptionHeight;
  return frame;
}

// A main window's class icon becomes the icon the desktop shows for the program, and its
// class cursor the pointer over the screen.
void ShowClassIconAndCursor(const Window* w) {
  if (!IsTopLevel(w) || w->owner) return;
  if (const engine::Icon* icon = FindIcon(w->cls->wc.hIcon)) {
    display::SetIcon(icon->image, icon->opaque);
  }
  if (w->cls->wc.hCursor == kArrowCursor) display::ShowArrowCursor();
}

void SendCreate(Window* w, const CREATESTRUCT& cs) {
  LRESULT result = w->proc(w->handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  if (result == -1) DestroyWindow(w->handle);
}

}  // namespace

engine::Rect ClientFor(DWORD style, int width, int height) {
  FrameInsets frame = FrameOf(style);
  engine::Rect client{frame.left, frame.top, width - frame.right, height - frame.bottom};
  if (client.right < client.left) client.right = client.left;
  if (client.bottom < client.top) client.bottom = client.top;
  return client;
}

WindowSize WindowSizeFor(DWORD style, int clientWidth, int clientHeight) {
  FrameInsets frame = FrameOf(style);
  return {clientWidth + frame.left + frame.right, clientHeight + frame.top + frame.bottom};
}

Window* Find(HWND hwnd) {
  auto it = S().windows.find(hwnd);
  return it == S().windows.end() ? nullptr : it->second.get();
}

bool IsTopLevel(const Window* w) {
  return !(w->style & WS_CHILD);
}

bool IsWithin(HWND hwnd, HWND ancestor) {
  for (Window* w = Find(hwnd); w; w = IsTopLevel(w) ? nullptr : Find(w->parent)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

Window* TopLevelOf(Window* w) {
  while (w && !IsTopLevel(w)) w = Find(w->parent);
  return w;
}

std::vector<HWND> ChildrenOf(HWND hwnd) {
  std::vector<HWND> children;
  auto [first, last] = S().children.equal_range(hwnd);
  for (auto it = first; it != last; ++it) children.push_back(it->second);
  return children;
}

const std::vector<HWND>& ZOrder() {
  return S().zOrder;
}

engine::Rect ClientInSurface(Window* w) {
  int x = w->client.left, y = w->client.top;
  Window* top = w;
  while (!IsTopLevel(top)) {
    Window* parent = Find(top->parent);
    if (!parent) break;
    x += top->rect.left + parent->client.left;
    y += top->rect.top + parent->client.top;
    top = parent;
  }
  return {x, y, x + w->client.width(), y + w->client.height()};
}

engine::Rect ClientOnScreen(Window* w) {
  engine::Rect r = ClientInSurface(w);
  Window* top = TopLevelOf(w);
  if (!top) return r;
  return {r.left + top->rect.left, r.top + top->rect.top, r.right + top->rect.left,
          r.bottom + top->rect.top};
}

HWND WindowFromPoint(int x, int y) {
  const auto& z = S().zOrder;
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    Window* w = Find(*it);
    if (!w || !w->visible) continue;
    const engine::Rect& r = w->rect;
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    // Descend into the deepest visible child under the point.
    for (bool descended = true; descended;) {
      descended = false;
      for (HWND child : ChildrenOf(w->handle)) {
        Window* c = Find(child);
        engine::Rect cr = ClientOnScreen(c);
        if (c->visible && x >= cr.left && x < cr.right && y >= cr.top && y < cr.bottom) {
          w = c;
          descended = true;
          break;
        }
      }
    }
    return w->handle;
  }
  return 0;
}

void RegisterInternalClass(const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

HWND CreateWindowOfClass(const WindowClass* cls, const CREATESTRUCT& cs) {
  State& s = S();
  auto w = std::make_unique<Window>();
  w->handle = ++s.nextHandle;
  w->cls = cls;
  w->proc = cls->wc.lpfnWndProc;
  w->style = DWORD(cs.style);
  w->text = cs.lpszName ? cs.lpszName : "";
  int width = std::max(cs.cx, 0), height = std::max(cs.cy, 0);
  w->rect = {cs.x, cs.y, cs.x + width, cs.y + height};
  w->client = ClientFor(w->style, width, height);
  w->enabled = !(w->style & WS_DISABLED);
  if (w->style & WS_CHILD) {
    w->parent = cs.hwndParent;
    w->id = int(cs.hMenu & 0xFFFF);
  } else {
    w->owner = cs.hwndParent;
    w->surface = std::make_unique<engine::Surface>(width, height, 0);
  }
  Window* raw = w.get();
  s.windows.emplace(raw->handle, std::move(w));
  if (IsTopLevel(raw))
    s.zOrder.push_back(raw->handle);
  else
    s.children.emplace(raw->parent, raw->handle);
  HWND handle = raw->handle;
  SendCreate(raw, cs);
  if (!Find(handle)) return 0;
  DrawFrame(raw);
  ShowClassIconAndCursor(raw);
  if (raw->style & WS_VISIBLE) ShowWindow(handle, SW_SHOWNORMAL);
  return handle;
}

void ForgetWindow(HWND hwnd) {
  State& s = S();
  s.zOrder.erase(std::remove(s.zOrder.begin(), s.zOrder.end(), hwnd), s.zOrder.end());
  if (Window* w = Find(hwnd); w && !IsTopLevel(w)) {
    auto [first, last] = s.children.equal_range(w->parent);
    for (auto it = first; it != last; ++it) {
      if (it->second == hwnd) {
        s.children.erase(it);
        break;
      }
    }
  }
  s.windows.erase(hwnd);
  ScreenChanged();
}

}  // namespace dovra::user

using dovra::user::Find;
using dovra::user::Window;

BOOL RegisterClass(const WNDCLASS* lpWndClass) {
  if (!lpWndClass || !lpWndClass->lpszClassName || !lpWndClass->lpfnWndProc) return FALSE;
  std::string key = dovra::user::UpperCase(lpWndClass->lpszClassName);
  auto& classes = dovra::user::S().classes;
  if (classes.count(key)) return FALSE;  // a class is registered once, by the first copy
  dovra::user::WindowClass cls{lpWndClass->lpszClassName, *lpWndClass};
  cls.wc.lpszClassName = nullptr;  // the caller's string need not outlive the call
  cls.wc.lpszMenuName = nullptr;
  classes.emplace(key, std::move(cls));
  return TRUE;
}

HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  auto& classes = dovra::user::S().classes;
  auto it = classes.find(dovra::user::UpperCase(lpClassName));
  if (it == classes.end()) return 0;
  if ((dwStyle & WS_CHILD) && !Find(hWndParent)) return 0;
  CREATESTRUCT cs{};
  cs.lpCreateParams = lpParam;
  cs.hInstance = hInstance;
  cs.hMenu = hMenu;
  cs.hwndParent = hWndParent;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.style = LONG(dwStyle);
  cs.lpszName = lpWindowName;
  cs.lpszClass = lpClassName;
  return dovra::user::CreateWindowOfClass(&it->second, cs);
}

BOOL DestroyWindow(HWND hWnd) {
  Window* w = Find(hWnd);
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  bool hadFocus = dovra::user::FocusWithin(hWnd);
  HWND owner = w->owner;
  if (w->visible) dovra::user::ScreenChanged();
  w->visible = false;
  w->proc(hWnd, WM_DESTROY, 0, 0);
  for (HWND child : dovra::user::ChildrenOf(hWnd)) DestroyWindow(child);
  // Owned windows go with their owner.
  for (HWND other : std::vector<HWND>(dovra::user::ZOrder())) {
    Window* o = Find(other);
    if (o && o->owner == hWnd) DestroyWindow(other);
  }
  dovra::user::ReleaseCaptureOf(hWnd);
  dovra::user::ForgetWindow(hWnd);
  if (hadFocus) dovra::user::FocusAfterClosing(owner);
  return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  Window* w = Find(hWnd);
  if (!w) return FALSE;
  bool wasVisible = w->visible;
  w->visible = nCmdShow != SW_HIDE;
  if (w->visible && !wasVisible) {
    InvalidateRect(hWnd, nullptr, TRUE);
    if (dovra::user::IsTopLevel(w) && w->enabled) SetFocus(hWnd);
  }
  if (w->visible != wasVisible) dovra::user::ScreenChanged();
  return wasVisible;
}

BOOL IsWindow(HWND hWnd) {
  return Find(hWnd) != nullptr;
}

BOOL IsWindowEnabled(HWND hWnd) {
  Window* w = Find(hWnd);
  return w && w->enabled;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  Window* w = Find(hWnd);
  if (!w) return FALSE;
  bool wasDisabled = !w->enabled;
  w->enabled = bEnable != FALSE;
  if (!w->enabled && dovra::user::FocusWithin(hWnd)) SetFocus(0);
  return wasDisabled;
}

HWND GetParent(HWND hWnd) {
  Window* w = Find(hWnd);
  if (!w) return 0;
  return dovra::user::IsTopLevel(w) ? w->owner : w->parent;
}

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hWnd);
  return w ? w->proc(hWnd, Msg, wParam, lParam) : 0;
}
