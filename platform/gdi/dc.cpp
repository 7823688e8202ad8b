#include "gdi/dc.h"

#include <map>

namespace dovra::gdi {
namespace {

constexpr HDC kFirstHandle = 0x20000;

std::map<HDC, DeviceContext>& Contexts() {
  static std::map<HDC, DeviceContext> contexts;
  return contexts;
}

HDC nextHandle = kFirstHandle;
bool (*resolver)(HWND, bool, Target*) = nullptr;
void (*drawnHook)(HWND, const engine::Rect&) = nullptr;

}  // namespace

HDC CreateDeviceContext(HWND owner) {
  HDC dc = ++nextHandle;
  DeviceContext context;
  context.owner = owner;
  context.palette = GetStockObject(DEFAULT_PALETTE);
  Contexts().emplace(dc, context);
  return dc;
}

void DestroyDeviceContext(HDC dc) {
  Contexts().erase(dc);
}

DeviceContext* FindDeviceContext(HDC dc) {
  auto it = Contexts().find(dc);
  return it == Contexts().end() ? nullptr : &it->second;
}

void SetTargetResolver(bool (*resolve)(HWND, bool, Target*)) {
  resolver = resolve;
}
void SetDrawnHook(void (*hook)(HWND, const engine::Rect&)) {
  drawnHook = hook;
}

bool ResolveTarget(HDC dc, Target* target, bool takeErase) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context || !resolver) return false;
  return resolver(context->owner, takeErase, target) && target->surface;
}

void NoteDrawn(HDC dc, const engine::Rect& where) {
  DeviceContext* context = FindDeviceContext(dc);
  if (drawnHook && context && !where.empty()) drawnHook(context->owner, where);
}

}  // namespace dovra::gdi

using dovra::gdi::FindDeviceContext;
using dovra::gdi::FindObject;
using dovra::gdi::ObjectKind;

HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL /*bForceBackground*/) {
  auto* context = FindDeviceContext(hdc);
  auto* palette = FindObject(hpal);
  if (!context || !palette || palette->kind != ObjectKind::kPalette) return 0;
  HPALETTE previous = context->palette;
  context->palette = hpal;
  return previous;
}

// The screen shows true colour, so realizing maps nothing: every colour of the palette is
// shown as it is.
UINT RealizePalette(HDC hdc) {
  auto* context = FindDeviceContext(hdc);
  if (!context) return 0;
  auto* palette = FindObject(context->palette);
  return palette ? UINT(palette->entries.size()) : 0;
}
