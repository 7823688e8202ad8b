#include "bitmap/dib_palette.h"

#include <cstddef>

#include "bitmap/dib_header.h"
#include "bitmap/error_box.h"

static const WORD kPaletteVersion = 0x300;

// `count` came from DibPaletteColorCount for the same block, so every entry read here lies
// in it: the header queries decide both where the table is and how much of it there is.
static void CopyColorTable(LPCSTR header, DWORD blockSize, WORD count, PALETTEENTRY* entries) {
  const BYTE* table = reinterpret_cast<const BYTE*>(DibPaletteTable(header, blockSize));
  DWORD entrySize = DibColorEntrySize(header, blockSize);
  for (WORD i = 0; i < count; i++) {
    const BYTE* color = table + i * entrySize;
    entries[i].peRed = color[2];
    entries[i].peGreen = color[1];
    entries[i].peBlue = color[0];
    entries[i].peFlags = 0;
  }
}

// Builds the LOGPALETTE record in a block of its own and makes the palette from it.
static HPALETTE PaletteFromColorTable(LPCSTR header, DWORD blockSize, WORD count) {
  HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8 + 4 * DWORD(count));
  if (record == 0) {
    ShowErrorBox("Couldn't allocate memory for LOGPALETTE!");
    return 0;
  }
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(record));
  LOGPALETTE* logPalette = reinterpret_cast<LOGPALETTE*>(bytes);
  logPalette->palVersion = kPaletteVersion;
  logPalette->palNumEntries = count;
  CopyColorTable(header, blockSize, count,
                 reinterpret_cast<PALETTEENTRY*>(bytes + offsetof(LOGPALETTE, palPalEntry)));

  HPALETTE palette = CreatePalette(logPalette);
  if (palette == 0) ShowErrorBox("CreatePalette() failed!");

  GlobalUnlock(record);
  GlobalFree(record);
  return palette;
}

HPALETTE MakeDibPalette(HGLOBAL block) {
  if (block == 0) return 0;
  LPCSTR header = static_cast<LPCSTR>(GlobalLock(block));
  if (header == NULL) return 0;

  // No colour table: the picture is drawn with the colours the system has.
  DWORD blockSize = GlobalSize(block);
  WORD count = DibPaletteColorCount(header, blockSize);
  HPALETTE palette = count == 0 ? 0 : PaletteFromColorTable(header, blockSize, count);

  GlobalUnlock(block);
  return palette;
}

HPALETTE UseDibPalette(HDC dc, HGLOBAL block) {
  if (block == 0 || dc == 0) return 0;
  HPALETTE palette = MakeDibPalette(block);
  if (palette == 0) return 0;

  // The palette it replaces isn't kept: the device context gets it back when the paint ends.
  if (SelectPalette(dc, palette, FALSE) == 0) {
    DeleteObject(palette);
    return 0;
  }
  RealizePalette(dc);
  return palette;
}
