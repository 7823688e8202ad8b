// The script read by the player's own steps, every step kept: the checker's only way of
// reading it, so that it can never read a line otherwise than the player does.
#include "script_reading.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "show/load_script.h"

namespace dovra::check {
namespace {

// SplitWords stops after the 35th word; what follows it, if anything, is never read.
int ExtraColumn(const ScriptStep& e) {
  const char* last = e.words[SCRIPT_WORDS - 1];
  int end = e.wordOffset[SCRIPT_WORDS - 1] + int(std::strlen(last));
  std::string text(e.text, std::size_t(e.length));
  text.resize(std::min(text.size(), text.find('\0')));
  if (end >= int(text.size())) return 0;
  std::size_t extra = text.find_first_not_of(" ,\n", std::size_t(end) + 1);
  return extra == std::string::npos ? 0 : e.column + int(extra);
}

bool Blank(const ScriptStep& e) {
  for (int i = 0; i < e.length; ++i) {
    if (e.text[i] != ' ' && e.text[i] != '\n') return false;
  }
  return true;
}

LineRecord RecordOf(const ScriptStep& e) {
  LineRecord r;
  r.line = e.line;
  r.column = e.column;
  r.text.assign(e.text, std::size_t(e.length));
  int count = 3;
  for (int i = 0; i < SCRIPT_WORDS; ++i) {
    if (e.words[i][0] != '\0') count = std::max(count, i + 1);
  }
  for (int i = 0; i < count; ++i) {
    r.words.emplace_back(e.words[i]);
    r.wordColumn.push_back(e.column + e.wordOffset[i]);
  }
  r.extraColumn = ExtraColumn(e);
  r.page = e.page;
  r.action = e.action;
  return r;
}

// Blank lines say nothing, and of the lines the player never reads only page lines matter:
// a script of millions of lines is kept to what the findings need.
void KeepLine(const ScriptStep& e, ScriptReading* reading) {
  if (Blank(e)) return;
  if (e.action == SCRIPT_UNREAD) {
    ++reading->unreadLines;
    if (std::strcmp(e.words[0], "page") != 0) return;
  }
  reading->lines.push_back(RecordOf(e));
}

}  // namespace

ScriptReading ReadShowScript(Page table[PAGE_COUNT]) {
  return ReadScript(OpenScriptFile(ScriptOpenStyle()), table);
}

ScriptReading ReadScript(const ScriptFile& file, Page table[PAGE_COUNT]) {
  ScriptReading result;
  std::memset(table, 0, sizeof(Page) * PAGE_COUNT);
  if (!file.opened) return result;
  result.opened = true;
  result.openedName = file.name;
  ScriptReader reader;
  BeginScriptFile(&reader, &file);
  result.byteOrderMark = reader.byteOrderMark;
  auto step = std::make_unique<ScriptStep>();
  while (NextScriptStep(&reader, table, step.get())) KeepLine(*step, &result);
  result.end = reader.end;
  result.endLine = reader.endLine;
  result.endColumn = reader.endColumn;
  return result;
}

int ColumnOf(const LineRecord& r, std::size_t word) {
  if (word < r.words.size()) return r.wordColumn[word];
  std::string text = r.text.substr(0, r.text.find('\0'));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return r.column + int(text.size());
}

std::string Shown(const std::string& word) {
  std::string out;
  for (unsigned char c : word) {
    if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out;
}

}  // namespace dovra::check
