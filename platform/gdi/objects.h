// GDI objects (brushes, palettes, the system font) and device contexts, inside the platform.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/surface.h"
#include "win16.h"

namespace dovra::gdi {

enum class ObjectKind { kBrush, kPalette, kFont };

struct Object {
  ObjectKind kind = ObjectKind::kBrush;
  bool stock = false;
  std::uint32_t colour = 0;           // brushes: 0x00RRGGBB
  std::vector<PALETTEENTRY> entries;  // palettes
};

// The object behind a handle, or null for anything that is not a live GDI object.
Object* FindObject(HGDIOBJ handle);
HGDIOBJ AddObject(Object object);
std::uint32_t ToPixel(COLORREF colour);

// Where a device context draws: a window's surface, with the window's client area as origin
// and clip. The user layer supplies it; GDI itself knows nothing of windows.
struct Target {
  engine::Surface* surface = nullptr;
  int originX = 0, originY = 0;  // client (0, 0) in surface pixels
  engine::Rect clip;             // in surface pixels
  // A paint's erase, handed to a drawing call that covers it in the same pass; only when the
  // call asked to take it.
  bool eraseDue = false;
  std::uint32_t eraseColour = 0;
};

// Device contexts, handed out by BeginPaint and GetDC. A context remembers its window, and
// each drawing call asks the user layer where that window is now, so a context kept past its
// window's end draws nowhere.
HDC CreateDeviceContext(HWND owner);
void DestroyDeviceContext(HDC dc);
void SetTargetResolver(bool (*resolve)(HWND owner, bool takeErase, Target* target));

// Set by the user layer: called after anything is drawn on a surface, so the screen is shown
// again when the program next waits for input.
void SetDrawnHook(void (*hook)(HWND owner, const engine::Rect& inSurface));

}  // namespace dovra::gdi
