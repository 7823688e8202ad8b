// Watching the player's loader read the script: the checker's only way of reading it, so
// that it can never read a line otherwise than the player does.
#include "script_reading.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shell/pages.h"

namespace dovra::check {
namespace {

ScriptReading* reading = nullptr;

// SplitWords stops after the 35th word; what follows it, if anything, is never read.
int ExtraColumn(const ScriptEvent* e) {
  const char* last = e->words[SCRIPT_WORDS - 1];
  int end = e->wordOffset[SCRIPT_WORDS - 1] + int(std::strlen(last));
  std::string text(e->text, std::size_t(e->length));
  text.resize(std::min(text.size(), text.find('\0')));
  if (end >= int(text.size())) return 0;
  std::size_t extra = text.find_first_not_of(" ,\n", std::size_t(end) + 1);
  return extra == std::string::npos ? 0 : e->column + int(extra);
}

bool Blank(const ScriptEvent* e) {
  for (int i = 0; i < e->length; ++i) {
    if (e->text[i] != ' ' && e->text[i] != '\n') return false;
  }
  return true;
}

LineRecord RecordOf(const ScriptEvent* e) {
  LineRecord r;
  r.line = e->line;
  r.column = e->column;
  r.text.assign(e->text, std::size_t(e->length));
  int count = 3;
  for (int i = 0; i < SCRIPT_WORDS; ++i) {
    if (e->words[i][0] != '\0') count = std::max(count, i + 1);
  }
  for (int i = 0; i < count; ++i) {
    r.words.emplace_back(e->words[i]);
    r.wordColumn.push_back(e->column + e->wordOffset[i]);
  }
  r.extraColumn = ExtraColumn(e);
  r.page = e->page;
  r.action = e->action;
  return r;
}

// Blank lines say nothing, and of the lines the player never reads only page lines matter:
// a script of millions of lines is kept to what the findings need.
void KeepLine(const ScriptEvent* e) {
  if (Blank(e)) return;
  if (e->action == SCRIPT_UNREAD) {
    ++reading->unreadLines;
    if (std::strcmp(e->words[0], "page") != 0) return;
  }
  reading->lines.push_back(RecordOf(e));
}

void Watch(const ScriptEvent* e) {
  switch (e->kind) {
    case SCRIPT_OPENED:
      reading->opened = true;
      reading->openedName = e->text;
      break;
    case SCRIPT_BYTE_ORDER:
      reading->byteOrderMark = true;
      break;
    case SCRIPT_LINE:
      KeepLine(e);
      break;
    case SCRIPT_ENDED:
      reading->end = e->end;
      reading->endLine = e->line;
      reading->endColumn = e->column;
      break;
  }
}

// The loader tells the operator about an invalid command on standard error; the checker says
// it in its own words, so the loader's line is kept off the checker's output.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    std::FILE* null = std::fopen("/dev/null", "w");
    if (null) {
      ::dup2(::fileno(null), 2);
      std::fclose(null);
    }
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) ::dup2(saved_, 2), ::close(saved_);
  }

 private:
  int saved_;
};

}  // namespace

ScriptReading ReadShowScript() {
  ScriptReading result;
  std::memset(pages, 0, sizeof pages);
  reading = &result;
  WatchScript(Watch);
  {
    QuietStandardError quiet;
    LoadScript();
  }
  WatchScript(0);
  reading = nullptr;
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
