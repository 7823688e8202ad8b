// Watching the script being read: which line did what. The player never watches; the
// checker does, so that it tells authors what the player's own reading made of each line.
#pragma once

#include "script/script.h"

// What the reading did with a piece of a line.
enum ScriptAction {
  SCRIPT_SKIPPED,  // its first word is empty
  SCRIPT_PAGE,     // a page line, stored into its page
  SCRIPT_NO_PAGE,  // a page line whose number is outside the table, passed over
  SCRIPT_INVALID,  // an invalid command, which ends the reading
  SCRIPT_UNREAD,   // after the reading ended: the player never reads it
};

// Why the reading ended.
enum ScriptEnd {
  SCRIPT_END_OF_FILE,
  SCRIPT_END_CTRL_Z,
  SCRIPT_END_SIZE_LIMIT,
  SCRIPT_END_READ_ERROR,
  SCRIPT_END_INVALID,
};

enum ScriptEventKind {
  SCRIPT_OPENED,      // `text` is the name opened
  SCRIPT_BYTE_ORDER,  // a UTF-8 byte-order mark was skipped
  SCRIPT_LINE,        // one piece of a line, with its words and action
  SCRIPT_ENDED,       // `end` says why, at `line`, `column`
};

struct ScriptEvent {
  ScriptEventKind kind;
  long line;         // 1 for the file's first line
  int column;        // 1 for a line's first character; carriage returns are not counted
  const char* text;  // the piece as read, before splitting; it may hold NULs
  int length;        // of `text`
  const char* words[SCRIPT_WORDS];  // the words as the loader split them
  int wordOffset[SCRIPT_WORDS];     // where each word starts in `text`
  short page;                       // the page line's number
  ScriptAction action;
  ScriptEnd end;
};

typedef void (*ScriptWatcher)(const ScriptEvent* event);

// Has every later reading report to `watcher`; 0 stops it. While one watches, the lines after
// an invalid command or a Ctrl-Z are reported too, as SCRIPT_UNREAD, without being stored.
void WatchScript(ScriptWatcher watcher);
