#include "bitmap/paint_page.h"

#include "bitmap/dib_file.h"
#include "bitmap/dib_header.h"
#include "bitmap/dib_palette.h"

// Copies the whole picture to dc. The width and height go to the call as their low 16 bits,
// unsigned, so a top-down picture (negative height) asks for more lines than it has and is
// drawn whole. A picture whose pixel bits lie beyond its block has nothing to draw.
static void DrawDibBlock(HDC dc, HGLOBAL block, short x, short y) {
  LPCSTR header = static_cast<LPCSTR>(GlobalLock(block));
  if (header == NULL) return;
  DWORD blockSize = GlobalSize(block);
  LPCSTR bits = DibPixelBitsInBlock(header, blockSize);
  WORD width = LOWORD(DibWidthInBlock(header, blockSize));
  WORD height = LOWORD(DibHeightInBlock(header, blockSize));
  if (bits != NULL) {
    SetDIBitsToDevice(dc, x, y, width, height, 0, 0, 0, height, bits,
                      reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
  }
  GlobalUnlock(block);
}

void PaintPage(HWND hwnd, LPCSTR file, short x, short y) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);

  HGLOBAL block = LoadDibFile(file);
  if (block == 0) {
    EndPaint(hwnd, &ps);
    return;
  }
  HPALETTE palette = UseDibPalette(dc, block);
  DrawDibBlock(dc, block, x, y);
  EndPaint(hwnd, &ps);

  // Only now that the paint has given its device context back, with the default palette
  // selected again, may the picture's palette go.
  if (palette != 0) DeleteObject(palette);
  GlobalFree(block);
}
