// The script read by the player's own loader, with a record of what it did with each line.
#pragma once

#include <string>
#include <vector>

#include "script/script.h"

namespace dovra::check {

struct LineRecord {
  long line = 0;
  int column = 1;    // where the piece starts in its line
  std::string text;  // the piece as read, carriage returns dropped
  // The words up to the last that isn't empty (at least three), and each one's column.
  std::vector<std::string> words;
  std::vector<int> wordColumn;
  int extraColumn = 0;  // where words past the 35th begin, which nobody reads; 0 for none
  short page = 0;
  ScriptAction action = SCRIPT_SKIPPED;
};

struct ScriptReading {
  bool opened = false;
  std::string openedName;  // as found in the folder, which may differ from dovra.ini in case
  bool byteOrderMark = false;
  ScriptEnd end = SCRIPT_END_OF_FILE;
  long endLine = 0;
  int endColumn = 0;
  // Every line read but blank ones, and the page lines left unread.
  std::vector<LineRecord> lines;
  long unreadLines = 0;  // lines with text after the reading ended
};

// Clears `table` and reads the script of the current folder into it as the player does at
// start (opened in the show's script open style: for update unless the program chose to
// read only, as the kiosk does), keeping the record of every step, those past the end of the
// reading too.
ScriptReading ReadShowScript(Page table[PAGE_COUNT]);
// The same reading of a script's bytes that are not (or not yet) the folder's file: the
// editor's unsaved show. `file.opened` says whether there is a script at all.
ScriptReading ReadScript(const ScriptFile& file, Page table[PAGE_COUNT]);

// Where word `word` of the line starts; past the line's end for a word that is empty there.
int ColumnOf(const LineRecord& r, std::size_t word);

// A word as an author can read it: tabs, control characters and high bytes escaped.
std::string Shown(const std::string& word);

}  // namespace dovra::check
