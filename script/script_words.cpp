// A script line's words and numbers, by the rules the show has always read them with: the
// checker reads them through these same functions.
#include "script/script.h"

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
