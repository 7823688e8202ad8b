// One step of the reading: a piece of a line read, split into words and, while the show
// still reads, stored into the page table it was given.
#include <cstdio>
#include <cstring>

#include "script/script.h"
#include "script/script_text.h"

// A page line: words 1 to 4 give the page, its picture and the picture's place; each hotspot
// is written left, top, right, bottom, target. Every slot is written, so a line with fewer
// hotspots zeroes the rest.
static ScriptAction StorePage(char* words[SCRIPT_WORDS], Page table[PAGE_COUNT]) {
  short n = ScriptNumber(words[PAGE_WORD_NUMBER]);
  if (n < 0 || n >= PAGE_COUNT) return SCRIPT_NO_PAGE;  // no such page: passed over
  Page* page = &table[n];
  // At most 12 characters, NUL-padded; the last two of the field stay NUL.
  strncpy(page->file, words[PAGE_WORD_FILE], PAGE_FILE_SIZE - 2);
  page->x = ScriptNumber(words[PAGE_WORD_X]);
  page->y = ScriptNumber(words[PAGE_WORD_Y]);
  for (int k = 0; k < HOTSPOT_COUNT; k++) {
    Hotspot* spot = &page->hotspots[k];
    spot->left = ScriptNumber(words[HotspotWord(k, HOTSPOT_LEFT)]);
    spot->top = ScriptNumber(words[HotspotWord(k, HOTSPOT_TOP)]);
    spot->right = ScriptNumber(words[HotspotWord(k, HOTSPOT_RIGHT)]);
    spot->bottom = ScriptNumber(words[HotspotWord(k, HOTSPOT_BOTTOM)]);
    spot->target = ScriptNumber(words[HotspotWord(k, HOTSPOT_TARGET)]);
  }
  return SCRIPT_PAGE;
}

static ScriptAction HandlePiece(ScriptStep* step, Page table[PAGE_COUNT], BOOL store) {
  if (!store) return SCRIPT_UNREAD;
  if (step->words[0][0] == '\0') return SCRIPT_SKIPPED;
  if (strcmp(step->words[0], "page") != 0) {
    snprintf(step->message, sizeof step->message, "Invalid Command:       %.20s", step->words[0]);
    return SCRIPT_INVALID;
  }
  return StorePage(step->words, table);
}

static void EndReading(ScriptReader* reader, ScriptEnd end) {
  reader->ended = TRUE;
  reader->end = end;
  reader->endLine = reader->line;
  reader->endColumn = reader->column;
}

// Past a Ctrl-Z that ended the reading, the pieces go on after it.
static void StepOverCtrlZ(ScriptReader* reader) {
  if (!reader->atCtrlZ) return;
  reader->atCtrlZ = FALSE;
  reader->next++;
  reader->column++;
}

// Reads the next piece into `step`; FALSE when none is left, ending the reading if it hadn't.
static BOOL ReadPiece(ScriptReader* reader, ScriptStep* step) {
  for (;;) {
    StepOverCtrlZ(reader);
    step->line = reader->line;
    step->column = reader->column;
    if (ReadScriptPiece(reader, step->text, &step->length, &step->start, &step->stop)) return TRUE;
    if (reader->atCtrlZ) {
      EndReading(reader, SCRIPT_END_CTRL_Z);  // and the pieces after it are read on
      continue;
    }
    if (!reader->ended) EndReading(reader, reader->bytesEnd);
    return FALSE;
  }
}

BOOL NextScriptStep(ScriptReader* reader, Page table[PAGE_COUNT], ScriptStep* step) {
  // Nothing after a read error or the size limit can be trusted to be the file's.
  if (reader->ended && reader->end != SCRIPT_END_INVALID && reader->end != SCRIPT_END_CTRL_Z)
    return FALSE;
  if (!ReadPiece(reader, step)) return FALSE;
  BOOL store = !reader->ended;
  memcpy(step->split, step->text, (size_t)step->length + 1);
  SplitWords(step->split, step->words);
  for (int i = 0; i < SCRIPT_WORDS; i++) step->wordOffset[i] = (int)(step->words[i] - step->split);
  step->page = ScriptNumber(step->words[PAGE_WORD_NUMBER]);
  step->message[0] = '\0';
  step->action = HandlePiece(step, table, store);
  if (step->action == SCRIPT_INVALID) EndReading(reader, SCRIPT_END_INVALID);
  // A piece that a Ctrl-Z cut short is the show's last.
  if (store && reader->atCtrlZ && !reader->ended) EndReading(reader, SCRIPT_END_CTRL_Z);
  return TRUE;
}
