// What a DIB block's header says: colours, where the pixel bits begin, width and height.
//
// A header whose size field is exactly 40 is a BITMAPINFOHEADER; any other size is read
// as a BITMAPCOREHEADER. The colour table and then the pixel bits follow the header.
//
// Each query takes a pointer to the first byte of a locked DIB block. The plain queries
// trust the block to hold everything the header names. The ones ending in "InBlock" are
// also given the block's size (GlobalSize) and never read past it: a header field that
// doesn't lie whole in the block reads as 0, and a colour table is held to the entries
// that lie in the block, so that a broken or cut-off file can't lead anyone past its end.
#pragma once

#include "win16.h"

// The number of colour table entries: biClrUsed (its low 16 bits) when an info header
// names it, else 2, 16 or 256 for 1, 4 or 8 bits a pixel, and 0 for any other bit count.
WORD DibColorCount(LPCSTR header);
// The colour table's size in bytes: 4 bytes an entry after an info header, 3 after a core.
WORD DibColorTableSize(LPCSTR header);
// The first byte of the pixel bits: behind the header, by its size field, and the table.
LPCSTR DibPixelBits(LPCSTR header);
LONG DibWidth(LPCSTR header);
LONG DibHeight(LPCSTR header);

// The entries for a palette: the colour count held to the table entries that lie in the
// block where the palette reads them (from byte 40, or 12 for a core header), and to 256.
WORD DibPaletteColorCount(LPCSTR header, DWORD blockSize);
// Where the palette reads the colour table, the place DibPaletteColorCount counted from, and
// the bytes each entry takes there (RGBQUAD after an info header, RGBTRIPLE after a core).
LPCSTR DibPaletteTable(LPCSTR header, DWORD blockSize);
DWORD DibColorEntrySize(LPCSTR header, DWORD blockSize);
// The pixel bits as DibPixelBits finds them, with the colour table held to the block;
// NULL when not one byte of bits lies in the block.
LPCSTR DibPixelBitsInBlock(LPCSTR header, DWORD blockSize);
LONG DibWidthInBlock(LPCSTR header, DWORD blockSize);
LONG DibHeightInBlock(LPCSTR header, DWORD blockSize);

// The header's size field, its bits a pixel and (an info header's only; 0 for a core
// header) its compression, each 0 when the field doesn't lie whole in the block.
DWORD DibHeaderSizeInBlock(LPCSTR header, DWORD blockSize);
WORD DibBitCountInBlock(LPCSTR header, DWORD blockSize);
DWORD DibCompressionInBlock(LPCSTR header, DWORD blockSize);
// Whether a header of this size is read as what it is: 40 bytes, an info header, or 12, a
// core header. Every other size is still read as a core header, and misread.
BOOL DibHeaderSizeKnown(DWORD headerSize);
