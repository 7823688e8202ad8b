// Reading a bitmap file into a DIB block: the header, colour table and pixel bits of the
// file, one behind the other, without the 14-byte file header.
#pragma once

#include "win16.h"

// Reads the file named `name` into a new movable global block as long as the whole file,
// whose last 14 bytes stay zero. The caller owns the block and frees it with GlobalFree.
// 0 when anything failed; the user has been told unless memory ran out.
HGLOBAL LoadDibFile(LPCSTR name);

// Reads `count` bytes from `file` into `buffer`, in pieces small enough for _lread.
// TRUE when every byte came.
BOOL MyRead(HFILE file, HPSTR buffer, DWORD count);
