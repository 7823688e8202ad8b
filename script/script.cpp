#include "script/script.h"

#include <cstring>

#include "shell/pages.h"

#define CTRL_Z 26
#define INVALID_TEXT_SIZE 44  // "Invalid Command:", seven blanks, 20 characters and the NUL

// ---- Text-mode lines ------------------------------------------------------------------

// Text-mode reading is done here rather than left to the C library, so that carriage returns
// and Ctrl-Z mean the same on every system. Like fgets, a line is cut after its line feed or
// after 255 characters, whichever comes first; a NUL is kept, and so ends the line's text.
// FALSE at the end of the file or on a read error, which drops what was read of the line.
static BOOL ReadScriptLine(FILE* script, char line[SCRIPT_LINE_SIZE]) {
  int length = 0;
  while (length < SCRIPT_LINE_SIZE - 1) {
    int c = getc(script);
    if (c == EOF) {
      if (ferror(script)) return FALSE;
      break;
    }
    if (c == '\r') continue;
    if (c == CTRL_Z) {
      // Pushed back, so that every later read meets it again first and finds the end.
      ungetc(c, script);
      break;
    }
    line[length++] = (char)c;
    if (c == '\n') break;
  }
  line[length] = '\0';
  return length > 0;
}

// ---- Words and numbers ----------------------------------------------------------------

static BOOL EndsWord(char c) {
  return c == ' ' || c == '\n' || c == ',' || c == '\0';
}

static char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

void SplitWords(char* line, char* words[SCRIPT_WORDS]) {
  char* p = line;
  for (int i = 0; i < SCRIPT_WORDS; i++) {
    while (*p == ' ') p++;
    words[i] = p;
    for (; !EndsWord(*p); p++) *p = LowerAscii(*p);
    if (*p != '\0') *p++ = '\0';
  }
}

static BOOL IsAtolSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

short ScriptNumber(const char* word) {
  const char* p = word;
  while (IsAtolSpace(*p)) p++;
  BOOL negative = *p == '-';
  if (*p == '-' || *p == '+') p++;
  // Unsigned 16-bit arithmetic wraps, so any number of digits stays defined and exact.
  WORD value = 0;
  for (; *p >= '0' && *p <= '9'; p++) value = (WORD)(value * 10u + (WORD)(*p - '0'));
  if (negative) value = (WORD)(0u - value);
  return (short)value;
}

// ---- Lines ----------------------------------------------------------------------------

// A page line: words 1 to 4 give the page, its picture and the picture's place; each hotspot
// is written left, top, right, bottom, target. Every slot is written, so a line with fewer
// hotspots zeroes the rest.
static void StorePage(char* words[SCRIPT_WORDS]) {
  short n = ScriptNumber(words[1]);
  if (n < 0 || n >= PAGE_COUNT) return;  // no such page: the line is passed over
  Page* page = &pages[n];
  // At most 12 characters, NUL-padded; the last two of the field stay NUL.
  strncpy(page->file, words[2], PAGE_FILE_SIZE - 2);
  page->x = ScriptNumber(words[3]);
  page->y = ScriptNumber(words[4]);
  for (int k = 0; k < HOTSPOT_COUNT; k++) {
    char** w = &words[5 + 5 * k];
    Hotspot* spot = &page->hotspots[k];
    spot->left = ScriptNumber(w[0]);
    spot->top = ScriptNumber(w[1]);
    spot->right = ScriptNumber(w[2]);
    spot->bottom = ScriptNumber(w[3]);
    spot->target = ScriptNumber(w[4]);
  }
}

// The script's author learns on standard error which word stopped the reading.
static void ReportInvalidCommand(const char* word) {
  char text[INVALID_TEXT_SIZE];
  snprintf(text, sizeof text, "Invalid Command:       %.20s", word);
  fprintf(stderr, "%s\n", text);
}

WORD ReadScript(FILE* script) {
  char line[SCRIPT_LINE_SIZE];
  char* words[SCRIPT_WORDS];
  while (ReadScriptLine(script, line)) {
    SplitWords(line, words);
    if (words[0][0] == '\0') continue;
    if (strcmp(words[0], "page") != 0) {
      ReportInvalidCommand(words[0]);
      return 0;
    }
    StorePage(words);
  }
  return 1;
}

WORD LoadScript() {
  // Opened for update as the show always has: a script that can't be so opened is missing.
  FILE* script = fopen(SCRIPT_NAME, "r+");
  if (script == NULL) return 0;
  WORD result = ReadScript(script);
  fclose(script);
  return result;
}
