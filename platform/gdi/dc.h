// A device context's state and the lookup of where it draws.
#pragma once

#include <cstdint>

#include "gdi/objects.h"

namespace dovra::gdi {

struct DeviceContext {
  HWND owner = 0;
  HPALETTE palette = 0;  // the palette selected now; starts as the default palette
  std::uint32_t textColour = 0;
  std::uint32_t backColour = 0xFFFFFF;
  bool opaqueBackground = true;
};

DeviceContext* FindDeviceContext(HDC dc);
// Where `dc` draws now; false when it draws nowhere (an unknown context or a window gone).
// An erase still due is done first, or, with `takeErase`, handed over in the target.
bool ResolveTarget(HDC dc, Target* target, bool takeErase = false);
// Called after drawing `where` (surface pixels) through `dc`, so that part of the screen is
// shown again.
void NoteDrawn(HDC dc, const engine::Rect& where);

}  // namespace dovra::gdi
