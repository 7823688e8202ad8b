// Text-mode reading is done here rather than left to the C library, so that carriage returns
// and Ctrl-Z mean the same on every system.
#include "script/script_text.h"

#include <cstring>

#define CTRL_Z 26

// Many Windows editors start a UTF-8 file with these three bytes; no show that ever worked
// had them, so they are dropped rather than read as part of the first word.
static const unsigned char byteOrderMark[3] = {0xEF, 0xBB, 0xBF};

void BeginScript(ScriptReader* reader, const unsigned char* bytes, long size, ScriptEnd bytesEnd) {
  memset(reader, 0, sizeof *reader);
  reader->bytes = bytes;
  reader->size = size < SCRIPT_SIZE_LIMIT ? size : SCRIPT_SIZE_LIMIT;
  // A file that fills the limit is cut there, whether or not more would have followed.
  reader->bytesEnd = size >= SCRIPT_SIZE_LIMIT ? SCRIPT_END_SIZE_LIMIT : bytesEnd;
  reader->line = 1;
  reader->column = 1;
  reader->end = SCRIPT_END_OF_FILE;
  if (reader->size >= 3 && memcmp(bytes, byteOrderMark, 3) == 0) {
    reader->next = 3;
    reader->byteOrderMark = TRUE;
  }
}

void BeginScriptFile(ScriptReader* reader, const ScriptFile* file) {
  BeginScript(reader, (const unsigned char*)file->bytes.data(), (long)file->bytes.size(),
              file->bytesEnd);
}

// Moves the position past `c`, counting lines and the characters kept in them.
static void Advance(ScriptReader* reader, int c) {
  if (c == '\n') {
    reader->line++;
    reader->column = 1;
  } else {
    reader->column++;
  }
}

BOOL ReadScriptPiece(ScriptReader* reader, char line[SCRIPT_LINE_SIZE], int* length, long* start,
                     long* stop) {
  *length = 0;
  *start = reader->next;
  reader->atCtrlZ = FALSE;
  BOOL ranOut = FALSE;
  while (*length < SCRIPT_LINE_SIZE - 1) {
    if (reader->next >= reader->size) {
      ranOut = TRUE;
      break;
    }
    int c = reader->bytes[reader->next];
    if (c == CTRL_Z && !reader->ended) {
      reader->atCtrlZ = TRUE;
      break;
    }
    reader->next++;
    if (c == '\r' || c == CTRL_Z) continue;
    line[(*length)++] = (char)c;
    Advance(reader, c);
    if (c == '\n') break;
  }
  // What was read of a line that a read error cut short is dropped.
  if (ranOut && reader->bytesEnd == SCRIPT_END_READ_ERROR) *length = 0;
  *stop = reader->next;
  line[*length] = '\0';
  return *length > 0;
}
