// Watching the player's loader read the script: the checker's only way of reading it, so
// that it can never read a line otherwise than the player does.
#include "script_reading.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "shell/pages.h"

namespace dovra::check {
namespace {

ScriptReading* reading = nullptr;

LineRecord RecordOf(const ScriptEvent* e) {
  LineRecord r;
  r.line = e->line;
  r.column = e->column;
  r.text.assign(e->text, std::size_t(e->length));
  for (int i = 0; i < SCRIPT_WORDS; ++i) {
    r.words.emplace_back(e->words[i]);
    r.wordColumn.push_back(e->column + e->wordOffset[i]);
  }
  r.page = e->page;
  r.action = e->action;
  return r;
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
      reading->lines.push_back(RecordOf(e));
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
