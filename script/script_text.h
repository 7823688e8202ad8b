// The script's text-mode reading: lines of at most 255 characters, carriage returns dropped,
// Ctrl-Z as the end, a leading byte-order mark skipped, and no more than SCRIPT_SIZE_LIMIT bytes.
#pragma once

#include <cstdio>

#include "script/script_watch.h"

struct ScriptText {
  FILE* file;
  long taken;  // bytes taken from the file
  long line;   // where the next character stands
  int column;
  unsigned char ahead[3];  // bytes read to look for a byte-order mark, not yet handed out
  int aheadCount;
  int aheadNext;
  BOOL atCtrlZ;    // a Ctrl-Z was met: every later read finds the end
  BOOL overCtrlZ;  // reading on past Ctrl-Z, for what the player never sees
  ScriptEnd end;
};

// Starts reading `file`; TRUE when a UTF-8 byte-order mark was skipped.
BOOL BeginScriptText(ScriptText* text, FILE* file);

// Like fgets, reads up to the line feed or 255 characters, whichever comes first, into `line`
// and gives its length; a NUL is kept, and so ends the line's text. FALSE at the end of the
// file or on a read error (which drops what was read of the line), with `end` saying which.
BOOL ReadScriptLine(ScriptText* text, char line[SCRIPT_LINE_SIZE], int* length);
