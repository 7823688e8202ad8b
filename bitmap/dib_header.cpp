#include "bitmap/dib_header.h"

static const DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
static const DWORD kCoreHeaderSize = sizeof(BITMAPCOREHEADER);
static const WORD kLargestPalette = 256;

// The size the plain queries give: they trust the block to hold what they read.
static const DWORD kTrustedSize = 0xFFFFFFFF;

// The little-endian field of `width` bytes that begins `offset` bytes into the header;
// 0 when it doesn't lie whole within the block's first `blockSize` bytes.
static DWORD FieldAt(LPCSTR header, DWORD blockSize, DWORD offset, DWORD width) {
  if (offset > blockSize || width > blockSize - offset) return 0;
  const BYTE* field = reinterpret_cast<const BYTE*>(header) + offset;
  DWORD value = 0;
  for (DWORD i = width; i > 0; --i) value = (value << 8) | field[i - 1];
  return value;
}

static BOOL IsInfoHeader(LPCSTR header, DWORD blockSize) {
  return FieldAt(header, blockSize, 0, 4) == kInfoHeaderSize;
}

// The palette reads its table behind a header of the size its kind has, whatever the
// header's size field says.
static DWORD PaletteTableOffset(LPCSTR header, DWORD blockSize) {
  return IsInfoHeader(header, blockSize) ? kInfoHeaderSize : kCoreHeaderSize;
}

static WORD ColorCount(LPCSTR header, DWORD blockSize) {
  BOOL info = IsInfoHeader(header, blockSize);
  if (info) {
    DWORD used = FieldAt(header, blockSize, 32, 4);
    if (used != 0) return LOWORD(used);
  }
  switch (DibBitCountInBlock(header, blockSize)) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

// How many of `count` table entries lie whole in the block when the table begins
// `tableOffset` bytes in.
static DWORD EntriesInBlock(DWORD count, DWORD tableOffset, DWORD entrySize, DWORD blockSize) {
  if (tableOffset >= blockSize) return 0;
  DWORD room = (blockSize - tableOffset) / entrySize;
  return count < room ? count : room;
}

WORD DibColorCount(LPCSTR header) {
  return ColorCount(header, kTrustedSize);
}

WORD DibColorTableSize(LPCSTR header) {
  return WORD(DibColorCount(header) * DibColorEntrySize(header, kTrustedSize));
}

LPCSTR DibPixelBits(LPCSTR header) {
  return header + LOWORD(FieldAt(header, kTrustedSize, 0, 4)) + DibColorTableSize(header);
}

LONG DibWidth(LPCSTR header) {
  return DibWidthInBlock(header, kTrustedSize);
}

LONG DibHeight(LPCSTR header) {
  return DibHeightInBlock(header, kTrustedSize);
}

WORD DibPaletteColorCount(LPCSTR header, DWORD blockSize) {
  DWORD count = EntriesInBlock(ColorCount(header, blockSize), PaletteTableOffset(header, blockSize),
                               DibColorEntrySize(header, blockSize), blockSize);
  return WORD(count < kLargestPalette ? count : kLargestPalette);
}

LPCSTR DibPaletteTable(LPCSTR header, DWORD blockSize) {
  return header + PaletteTableOffset(header, blockSize);
}

DWORD DibColorEntrySize(LPCSTR header, DWORD blockSize) {
  return IsInfoHeader(header, blockSize) ? sizeof(RGBQUAD) : sizeof(RGBTRIPLE);
}

LPCSTR DibPixelBitsInBlock(LPCSTR header, DWORD blockSize) {
  DWORD tableOffset = LOWORD(FieldAt(header, blockSize, 0, 4));
  DWORD entrySize = DibColorEntrySize(header, blockSize);
  DWORD entries = EntriesInBlock(ColorCount(header, blockSize), tableOffset, entrySize, blockSize);
  // At most blockSize: the entries counted lie in the block.
  DWORD offset = tableOffset + entries * entrySize;
  return offset < blockSize ? header + offset : NULL;
}

// A core header's sizes are 16-bit and signed; an info header's are 32-bit.
LONG DibWidthInBlock(LPCSTR header, DWORD blockSize) {
  if (IsInfoHeader(header, blockSize)) return LONG(FieldAt(header, blockSize, 4, 4));
  return std::int16_t(FieldAt(header, blockSize, 4, 2));
}

LONG DibHeightInBlock(LPCSTR header, DWORD blockSize) {
  if (IsInfoHeader(header, blockSize)) return LONG(FieldAt(header, blockSize, 8, 4));
  return std::int16_t(FieldAt(header, blockSize, 6, 2));
}

DWORD DibHeaderSizeInBlock(LPCSTR header, DWORD blockSize) {
  return FieldAt(header, blockSize, 0, 4);
}

WORD DibBitCountInBlock(LPCSTR header, DWORD blockSize) {
  return WORD(FieldAt(header, blockSize, IsInfoHeader(header, blockSize) ? 14 : 10, 2));
}

DWORD DibCompressionInBlock(LPCSTR header, DWORD blockSize) {
  return IsInfoHeader(header, blockSize) ? FieldAt(header, blockSize, 16, 4) : 0;
}

BOOL DibHeaderSizeKnown(DWORD headerSize) {
  return headerSize == kInfoHeaderSize || headerSize == kCoreHeaderSize;
}
