#include "user/paint.h"

#include "gdi/dc.h"
#include "user/canvas.h"
#include "user/window.h"

namespace dovra::user {
namespace {

// A device context draws where the platform's own drawing does; GDI notes its own drawing.
bool Resolve(HWND owner, gdi::Target* target) {
  Canvas canvas = ClientPlaceOf(Find(owner));
  if (!canvas.surface) return false;
  *target = {canvas.surface, canvas.originX, canvas.originY, canvas.clip};
  return true;
}

void Drawn() {
  ScreenChanged();
}

// A paint of a window covers its children too: they are drawn again after it.
void InvalidateTree(Window* w, bool erase) {
  w->needsPaint = true;
  w->needsErase = w->needsErase || erase;
  for (HWND child : ChildrenOf(w->handle)) InvalidateTree(Find(child), erase);
}

HWND FirstNeedingPaint(Window* w) {
  if (!w->visible) return 0;
  if (w->needsPaint) return w->handle;
  for (HWND child : ChildrenOf(w->handle)) {
    if (HWND found = FirstNeedingPaint(Find(child))) return found;
  }
  return 0;
}

}  // namespace

void ConnectGdi() {
  gdi::SetTargetResolver(Resolve);
  gdi::SetDrawnHook(Drawn);
}

HWND NextWindowToPaint() {
  for (HWND top : ZOrder()) {
    if (HWND found = FirstNeedingPaint(Find(top))) return found;
  }
  return 0;
}

}  // namespace dovra::user

using dovra::user::Find;
using dovra::user::Window;

BOOL InvalidateRect(HWND hWnd, const RECT* /*lpRect*/, BOOL bErase) {
  // Every invalidation is of the whole client area: the show asks for nothing finer, and a
  // page is always drawn afresh.
  Window* w = Find(hWnd);
  if (!w) return FALSE;
  dovra::user::InvalidateTree(w, bErase != FALSE);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* lpPaint) {
  Window* w = Find(hwnd);
  if (!w || !lpPaint) return 0;
  dovra::user::ConnectGdi();
  bool erase = w->needsErase;
  w->needsPaint = false;
  w->needsErase = false;
  HDC dc = dovra::gdi::CreateDeviceContext(hwnd);
  RECT client{0, 0, w->client.width(), w->client.height()};
  if (erase && w->cls->wc.hbrBackground) FillRect(dc, &client, w->cls->wc.hbrBackground);
  lpPaint->hdc = dc;
  lpPaint->fErase = FALSE;  // erased here already
  lpPaint->rcPaint = client;
  return dc;
}

BOOL EndPaint(HWND /*hWnd*/, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint) return FALSE;
  // The context goes away with whatever palette was selected into it: the window's next
  // context starts again with the default palette.
  dovra::gdi::DestroyDeviceContext(lpPaint->hdc);
  return TRUE;
}

HDC GetDC(HWND hWnd) {
  if (!Find(hWnd)) return 0;
  dovra::user::ConnectGdi();
  return dovra::gdi::CreateDeviceContext(hWnd);
}

int ReleaseDC(HWND /*hWnd*/, HDC hDC) {
  if (!dovra::gdi::FindDeviceContext(hDC)) return 0;
  dovra::gdi::DestroyDeviceContext(hDC);
  return 1;
}

BOOL UpdateWindow(HWND hWnd) {
  Window* w = Find(hWnd);
  if (!w) return FALSE;
  if (w->visible && w->needsPaint) SendMessage(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}
