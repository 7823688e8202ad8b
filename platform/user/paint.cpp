#include "user/paint.h"

#include <vector>

#include "gdi/dc.h"
#include "user/canvas.h"
#include "user/screen.h"
#include "user/window.h"

namespace dovra::user {
namespace {

// An erase that BeginPaint owes a window. It is done at the window's first drawing call (in
// the same pass as a picture drawn over it), at EndPaint, or before the screen is composed,
// whichever comes first, so nobody ever sees the window without it.
struct OwedErase {
  HWND hwnd = 0;
  std::uint32_t colour = 0;
};

std::vector<OwedErase>& OwedErases() {
  static std::vector<OwedErase> owed;
  return owed;
}

// A device context draws where the platform's own drawing does.
bool ClientTarget(HWND owner, gdi::Target* target) {
  Canvas canvas = ClientPlaceOf(Find(owner));
  if (!canvas.surface) return false;
  target->surface = canvas.surface;
  target->originX = canvas.originX;
  target->originY = canvas.originY;
  target->clip = canvas.clip;
  return true;
}

// A drawing call of the one window owed an erase may take it over; any other drawing first
// settles every erase owed, in case it lands on the same surface.
bool Resolve(HWND owner, bool takeErase, gdi::Target* target) {
  if (!ClientTarget(owner, target)) return false;
  std::vector<OwedErase>& owed = OwedErases();
  if (takeErase && owed.size() == 1 && owed.front().hwnd == owner) {
    target->eraseDue = true;
    target->eraseColour = owed.front().colour;
    owed.clear();
    return true;
  }
  PayOwedErases();
  return true;
}

void Drawn(HWND owner, const engine::Rect& inSurface) {
  WindowDrawn(owner, inSurface);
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

void OweErase(HWND hwnd, std::uint32_t colour) {
  std::vector<OwedErase>& owed = OwedErases();
  std::erase_if(owed, [hwnd](const OwedErase& e) { return e.hwnd == hwnd; });
  owed.push_back({hwnd, colour});
}

void PayOwedErases() {
  std::vector<OwedErase> owed;
  owed.swap(OwedErases());
  for (const OwedErase& erase : owed) {
    gdi::Target target;
    if (!ClientTarget(erase.hwnd, &target)) continue;
    engine::FillRect(*target.surface, target.clip, erase.colour);
    WindowDrawn(erase.hwnd, target.clip);
  }
}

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
  auto* brush = dovra::gdi::FindObject(w->cls->wc.hbrBackground);
  if (erase && brush && brush->kind == dovra::gdi::ObjectKind::kBrush)
    dovra::user::OweErase(hwnd, brush->colour);
  lpPaint->hdc = dc;
  lpPaint->fErase = FALSE;  // erased here already
  lpPaint->rcPaint = client;
  return dc;
}

BOOL EndPaint(HWND /*hWnd*/, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint) return FALSE;
  dovra::user::PayOwedErases();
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
