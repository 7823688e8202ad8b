// Reading the script into the page table, line by line, and telling a watcher (the checker)
// what each line did.
#include "script/script.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "kernel/regular_file.h"
#include "script/script_text.h"
#include "script/script_watch.h"
#include "shell/pages.h"

#define INVALID_TEXT_SIZE 44  // "Invalid Command:", seven blanks, 20 characters and the NUL

static ScriptWatcher watcher;

void WatchScript(ScriptWatcher newWatcher) {
  watcher = newWatcher;
}

// ---- Telling the watcher ----------------------------------------------------------------

static void TellSimple(ScriptEventKind kind, const ScriptText* text, const char* what) {
  if (watcher == 0) return;
  ScriptEvent event = {};
  event.kind = kind;
  event.line = text ? text->line : 0;
  event.column = text ? text->column : 0;
  event.text = what;
  event.length = what ? (int)strlen(what) : 0;
  event.end = text ? text->end : SCRIPT_END_OF_FILE;
  watcher(&event);
}

// `raw` is the piece as read, `line` the same piece split into `words`.
static void TellLine(long number, int column, const char* raw, int length, const char* line,
                     char* words[SCRIPT_WORDS], ScriptAction action) {
  if (watcher == 0) return;
  ScriptEvent event = {};
  event.kind = SCRIPT_LINE;
  event.line = number;
  event.column = column;
  event.text = raw;
  event.length = length;
  for (int i = 0; i < SCRIPT_WORDS; i++) {
    event.words[i] = words[i];
    event.wordOffset[i] = (int)(words[i] - line);
  }
  event.page = ScriptNumber(words[1]);
  event.action = action;
  watcher(&event);
}

// ---- Lines ----------------------------------------------------------------------------

// A page line: words 1 to 4 give the page, its picture and the picture's place; each hotspot
// is written left, top, right, bottom, target. Every slot is written, so a line with fewer
// hotspots zeroes the rest.
static ScriptAction StorePage(char* words[SCRIPT_WORDS]) {
  short n = ScriptNumber(words[1]);
  if (n < 0 || n >= PAGE_COUNT) return SCRIPT_NO_PAGE;  // no such page: passed over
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
  return SCRIPT_PAGE;
}

// The script's author learns on standard error which word stopped the reading.
static void ReportInvalidCommand(const char* word) {
  char text[INVALID_TEXT_SIZE];
  snprintf(text, sizeof text, "Invalid Command:       %.20s", word);
  fprintf(stderr, "%s\n", text);
}

// Handles one piece; SCRIPT_INVALID ends the reading. Unless `store`, only tells the watcher.
static ScriptAction HandleLine(long number, int column, char* line, int length, BOOL store) {
  char raw[SCRIPT_LINE_SIZE];
  memcpy(raw, line, (size_t)length + 1);
  char* words[SCRIPT_WORDS];
  SplitWords(line, words);
  ScriptAction action = SCRIPT_UNREAD;
  if (store && words[0][0] == '\0') {
    action = SCRIPT_SKIPPED;
  } else if (store && strcmp(words[0], "page") != 0) {
    ReportInvalidCommand(words[0]);
    action = SCRIPT_INVALID;
  } else if (store) {
    action = StorePage(words);
  }
  TellLine(number, column, raw, length, line, words, action);
  return action;
}

// Reads pieces until the end; FALSE when an invalid command ended the reading.
static BOOL ReadLines(ScriptText* text, BOOL store) {
  char line[SCRIPT_LINE_SIZE];
  int length;
  long number = text->line;
  int column = text->column;
  while (ReadScriptLine(text, line, &length)) {
    if (HandleLine(number, column, line, length, store) == SCRIPT_INVALID) {
      text->end = SCRIPT_END_INVALID;
      return FALSE;
    }
    number = text->line;
    column = text->column;
  }
  return TRUE;
}

// What the player never reads, for the watcher: the lines after the end, past any Ctrl-Z.
static void ReadUnreadLines(ScriptText* text) {
  if (watcher == 0 || text->end == SCRIPT_END_SIZE_LIMIT || text->end == SCRIPT_END_READ_ERROR)
    return;
  if (text->atCtrlZ) text->column++;  // past the Ctrl-Z itself
  text->atCtrlZ = FALSE;
  text->overCtrlZ = TRUE;
  ReadLines(text, FALSE);
}

WORD ReadScript(FILE* script) {
  ScriptText text;
  if (BeginScriptText(&text, script)) TellSimple(SCRIPT_BYTE_ORDER, &text, NULL);
  WORD result = ReadLines(&text, TRUE) ? 1 : 0;
  TellSimple(SCRIPT_ENDED, &text, NULL);
  ReadUnreadLines(&text);
  return result;
}

WORD LoadScript() {
  // Opened for update as the show always has: a script that can't be so opened is missing,
  // and so is anything but a regular file, which could block the reading or never end it.
  std::string opened;
  int fd = dovra::kernel::OpenRegularIgnoringCase(SCRIPT_NAME, O_RDWR, &opened);
  if (fd < 0) return 0;
  FILE* script = fdopen(fd, "r+");
  if (script == NULL) {
    close(fd);
    return 0;
  }
  TellSimple(SCRIPT_OPENED, NULL, opened.c_str());
  WORD result = ReadScript(script);
  fclose(script);
  return result;
}
