// The drawing calls: each finds where its device context draws and hands the work to the
// engine in surface coordinates.
#include <algorithm>

#include "engine/dib.h"
#include "engine/font.h"
#include "gdi/dc.h"
#include "kernel/global.h"

using dovra::engine::Rect;
using dovra::gdi::Target;

namespace {

Rect Offset(const RECT& r, const Target& t) {
  return {r.left + t.originX, r.top + t.originY, r.right + t.originX, r.bottom + t.originY};
}

// The readable extent of memory the caller handed us: the global block that holds it when
// there is one, otherwise unknown (trusted as the header describes it).
dovra::engine::Span ReadableFrom(const void* p) {
  const std::uint8_t* begin = nullptr;
  const std::uint8_t* end = nullptr;
  if (dovra::kernel::FindGlobalBlock(p, &begin, &end)) {
    return {static_cast<const std::uint8_t*>(p), end};
  }
  return {static_cast<const std::uint8_t*>(p), nullptr};
}

}  // namespace

int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
  Target target;
  auto* brush = dovra::gdi::FindObject(hbr);
  if (!lprc || !brush || brush->kind != dovra::gdi::ObjectKind::kBrush ||
      !dovra::gdi::ResolveTarget(hdc, &target)) {
    return 0;
  }
  Rect r = dovra::engine::Intersect(Offset(*lprc, target), target.clip);
  dovra::engine::FillRect(*target.surface, r, brush->colour);
  dovra::gdi::NoteDrawn(hdc, r);
  return 1;
}

BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpString, int cbString) {
  Target target;
  auto* context = dovra::gdi::FindDeviceContext(hdc);
  if (!context || !lpString || cbString < 0 || !dovra::gdi::ResolveTarget(hdc, &target)) {
    return FALSE;
  }
  int x = nXStart + target.originX, y = nYStart + target.originY;
  dovra::engine::DrawText(*target.surface, target.clip, x, y, lpString, cbString,
                          context->textColour, context->backColour, context->opaqueBackground);
  Rect cell{x, y, x + dovra::engine::TextWidth(lpString, cbString),
            y + dovra::engine::SystemFontMetrics().height};
  dovra::gdi::NoteDrawn(hdc, dovra::engine::Intersect(cell, target.clip));
  return TRUE;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, int dwWidth, int dwHeight, int xSrc, int ySrc,
                      UINT uStartScan, UINT cScanLines, const void* lpvBits,
                      const BITMAPINFO* lpbmi, UINT fuColorUse) {
  Target target;
  if (!lpvBits || !lpbmi || fuColorUse != DIB_RGB_COLORS ||
      !dovra::gdi::ResolveTarget(hdc, &target, true)) {
    return 0;
  }
  dovra::engine::DibBlit blit;
  blit.xDest = xDest + target.originX;
  blit.yDest = yDest + target.originY;
  blit.width = dwWidth;
  blit.height = dwHeight;
  blit.xSrc = xSrc;
  blit.ySrc = ySrc;
  blit.startScan = uStartScan;
  blit.scanLines = cScanLines;
  dovra::engine::Span header = ReadableFrom(lpbmi), bits = ReadableFrom(lpvBits);
  int drawn = target.eraseDue
                  ? dovra::engine::DrawDibOver(*target.surface, target.clip, blit, header, bits,
                                               target.eraseColour)
                  : dovra::engine::DrawDib(*target.surface, target.clip, blit, header, bits);
  dovra::gdi::NoteDrawn(hdc, target.clip);
  return drawn;
}
