// Text-mode reading is done here rather than left to the C library, so that carriage returns
// and Ctrl-Z mean the same on every system.
#include "script/script_text.h"

#include <cstring>

#define CTRL_Z 26

// Many Windows editors start a UTF-8 file with these three bytes; no show that ever worked
// had them, so they are dropped rather than read as part of the first word.
static const unsigned char byteOrderMark[3] = {0xEF, 0xBB, 0xBF};

// The next byte of the file, or EOF at its end, on a read error or at the size limit.
static int TakeByte(ScriptText* text) {
  if (text->aheadNext < text->aheadCount) return text->ahead[text->aheadNext++];
  if (text->taken >= SCRIPT_SIZE_LIMIT) {
    text->end = SCRIPT_END_SIZE_LIMIT;
    return EOF;
  }
  int c = getc(text->file);
  if (c == EOF) {
    text->end = ferror(text->file) ? SCRIPT_END_READ_ERROR : SCRIPT_END_OF_FILE;
    return EOF;
  }
  text->taken++;
  return c;
}

BOOL BeginScriptText(ScriptText* text, FILE* file) {
  memset(text, 0, sizeof *text);
  text->file = file;
  text->line = 1;
  text->column = 1;
  text->end = SCRIPT_END_OF_FILE;
  while (text->aheadCount < 3) {
    int c = TakeByte(text);
    if (c == EOF) break;
    text->ahead[text->aheadCount++] = (unsigned char)c;
    text->aheadNext = text->aheadCount;
  }
  text->aheadNext = 0;
  if (text->aheadCount == 3 && memcmp(text->ahead, byteOrderMark, 3) == 0) {
    text->aheadNext = 3;
    return TRUE;
  }
  return FALSE;
}

// Moves the position past `c`, counting lines and the characters kept in them.
static void Advance(ScriptText* text, int c) {
  if (c == '\n') {
    text->line++;
    text->column = 1;
  } else {
    text->column++;
  }
}

BOOL ReadScriptLine(ScriptText* text, char line[SCRIPT_LINE_SIZE], int* length) {
  *length = 0;
  if (text->atCtrlZ) return FALSE;
  while (*length < SCRIPT_LINE_SIZE - 1) {
    int c = TakeByte(text);
    if (c == EOF) {
      if (text->end == SCRIPT_END_READ_ERROR) *length = 0;
      break;
    }
    if (c == '\r') continue;
    if (c == CTRL_Z && !text->overCtrlZ) {
      text->atCtrlZ = TRUE;
      text->end = SCRIPT_END_CTRL_Z;
      break;
    }
    if (c == CTRL_Z) continue;
    line[(*length)++] = (char)c;
    Advance(text, c);
    if (c == '\n') break;
  }
  line[*length] = '\0';
  return *length > 0;
}
