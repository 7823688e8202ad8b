// The bitmap file loader: every paint reads its picture afresh from disk into one DIB block,
// and each way that can fail is reported here, where it is met.
#include "bitmap/dib_file.h"

#include "bitmap/error_box.h"
#include "show/failure_witness.h"

// The largest piece _lread takes at once: a 16-bit int's largest value.
static const UINT kLargestPiece = 0x7FFF;

// 'B', 'M' read as a little-endian word.
static const WORD kBitmapFileType = 0x4D42;

BOOL MyRead(HFILE file, HPSTR buffer, DWORD count) {
  while (count != 0) {
    UINT piece = count < kLargestPiece ? UINT(count) : kLargestPiece;
    if (_lread(file, buffer, piece) != piece) return FALSE;
    count -= piece;
    buffer += piece;
  }
  return TRUE;
}

// Reads the 14-byte file header that must begin every bitmap file.
static BOOL ReadFileHeader(HFILE file) {
  BITMAPFILEHEADER header;
  if (_lread(file, &header, sizeof header) != sizeof header) return FALSE;
  return header.bfType == kBitmapFileType;
}

// Reads everything behind the file header into a block as long as the file.
// 0 when there is no memory (silently) or the read falls short (with a message).
static HGLOBAL ReadDibBlock(HFILE file, DWORD length) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length);
  if (block == 0) {
    WitnessFailure(FAILURE_PICTURE, "no memory block for the whole file (16 MB - 64 KB at most)");
    return 0;
  }

  HPSTR bytes = static_cast<HPSTR>(GlobalLock(block));
  BOOL read = bytes != NULL && MyRead(file, bytes, length - sizeof(BITMAPFILEHEADER));
  GlobalUnlock(block);
  if (!read) {
    GlobalFree(block);
    ShowErrorBox("MyRead() failed!");
    return 0;
  }
  return block;
}

HGLOBAL LoadDibFile(LPCSTR name) {
  OFSTRUCT openInfo;
  HFILE file = OpenFile(name, &openInfo, OF_READ);
  if (file == HFILE_ERROR) {
    ShowErrorBox("OpenFile() failed!");
    return 0;
  }

  // A length that does not fit the show's 32-bit count (a file of 2 GiB or more) is refused
  // before any read, and silently: no block could hold such a picture, and running out of
  // memory for a picture is silent. Saying "not a DIB" of it would send its author looking
  // for a fault the file may not have.
  LONG length = _filelength(file);
  if (length < 0) {
    WitnessFailure(FAILURE_PICTURE, "the file is 2 GiB or longer");
    _lclose(file);
    return 0;
  }
  if (length < LONG(sizeof(BITMAPFILEHEADER)) || !ReadFileHeader(file)) {
    ShowErrorBox("File is not a DIB!");
    _lclose(file);
    return 0;
  }

  HGLOBAL block = ReadDibBlock(file, DWORD(length));
  _lclose(file);
  return block;
}
