// A script's lines as the player reads them: invalid commands and what they hide, tabs, empty
// words, long lines, NULs, page numbers, pages named twice, cut names, odd numbers and words
// past the sixth hotspot.
#include <cstdlib>
#include <map>

#include "script_findings.h"
#include "show/pages.h"

namespace dovra::check {
namespace {

constexpr std::size_t kNameLength = PAGE_FILE_SIZE - 2;

// The words up to the last one that isn't empty, as the player sees them.
std::string WordList(const LineRecord& r) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < r.words.size(); ++i) {
    if (!r.words[i].empty()) last = i;
  }
  std::string out;
  for (std::size_t i = 0; i <= last; ++i) out += (i ? " | " : "") + Shown(r.words[i]);
  return out;
}

// The text up to a NUL, which ends what the player reads of the line.
std::string ReadText(const LineRecord& r) {
  return r.text.substr(0, r.text.find('\0'));
}

void AddTab(const LineRecord& r, Findings* f) {
  std::size_t tab = ReadText(r).find('\t');
  if (tab == std::string::npos) return;
  f->Add(r.line, r.column + int(tab), Kind::kTab,
         "a tab does not separate words: the player sees " + WordList(r) + "; use spaces");
}

void AddEmptyWord(const LineRecord& r, Findings* f) {
  if (r.words[0].empty()) {
    if (ReadText(r).find(',') != std::string::npos &&
        ReadText(r).find_first_not_of(" ,\n") != std::string::npos) {
      f->Add(r.line, r.column, Kind::kCommaLine,
             "a line that starts with a comma is skipped: the player never reads it");
    }
    return;
  }
  for (std::size_t i = 1; i + 1 < r.words.size(); ++i) {
    if (!r.words[i].empty()) continue;
    for (std::size_t j = i + 1; j < r.words.size(); ++j) {
      if (r.words[j].empty()) continue;
      f->Add(r.line, r.wordColumn[i], Kind::kEmptyWord,
             "a space before a comma or two commas make an empty word, and every later word "
             "moves one place: the player sees " +
                 WordList(r) + "; write one comma or spaces only");
      return;
    }
  }
}

void AddPieceAndNul(const LineRecord& r, Findings* f) {
  if (r.column > 1 && r.text.find_first_not_of(" \n") != std::string::npos) {
    f->Add(r.line, r.column, Kind::kLongLine,
           "the line is longer than 255 characters: from here on the player reads it as a line "
           "of its own; split it or shorten it");
  }
  std::size_t nul = r.text.find('\0');
  if (nul == std::string::npos) return;
  std::string hidden = r.text.substr(nul + 1);
  if (hidden.find_first_not_of(std::string(" \n\0", 3)) == std::string::npos) return;
  if (!hidden.empty() && hidden.back() == '\n') hidden.pop_back();
  f->Add(r.line, r.column + int(nul), Kind::kNul,
         "a NUL character ends the line's text: \"" + Shown(hidden) + "\" is ignored");
}

// A word the player reads as a number: trailing letters and wrapping around are surprises.
void AddNumber(const LineRecord& r, std::size_t i, Findings* f) {
  const std::string& w = r.words[i];
  if (w.empty()) return;
  std::size_t digits = (w[0] == '-' || w[0] == '+') ? 1 : 0;
  std::size_t end = w.find_first_not_of("0123456789", digits);
  short value = ScriptNumber(w.c_str());
  if (end != std::string::npos || digits == w.size()) {
    f->Add(r.line, r.wordColumn[i], Kind::kNumberLetters,
           "\"" + Shown(w) + "\" is not a plain number: the player reads it as " +
               std::to_string(value));
    return;
  }
  long exact = std::strtol(w.c_str(), nullptr, 10);
  if (w.size() > 7 || exact != value) {
    f->Add(r.line, r.wordColumn[i], Kind::kNumberWraps,
           w + " is outside -32768..32767: the player reads it as " + std::to_string(value));
  }
}

void AddExtraWords(const LineRecord& r, Findings* f) {
  if (r.extraColumn == 0) return;
  f->Add(r.line, r.extraColumn, Kind::kExtraWords,
         "words after the sixth hotspot are ignored: a page has six at most");
}

void AddPageLine(const LineRecord& r, Findings* f) {
  if (r.action == SCRIPT_NO_PAGE) {
    f->Add(r.line, r.wordColumn[1], Kind::kPageNumber,
           "page number " + std::to_string(r.page) + " is outside 0-49: the line is ignored");
    return;
  }
  if (r.words[2].size() > kNameLength) {
    f->Add(r.line, r.wordColumn[2], Kind::kNameCut,
           "the picture name \"" + Shown(r.words[2]) +
               "\" is cut to 12 characters: the player "
               "opens \"" +
               Shown(r.words[2].substr(0, kNameLength)) + "\"; use a DOS name (8 + 3)");
  }
  AddNumber(r, 1, f);
  for (std::size_t i = 3; i < r.words.size(); ++i) AddNumber(r, i, f);
  AddExtraWords(r, f);
}

// What mends a line the player takes for a command it doesn't know: a page line with
// something before its first word (a byte-order mark or a tab) wants that taken away, the
// rest of a long line wants the line shortened, and anything else wants removing.
std::string InvalidCommandFix(const LineRecord& r) {
  const std::string& word = r.words[0];
  if (r.column > 1) return "shorten the line it comes from to 255 characters";
  if (word.size() > 4 && word.compare(word.size() - 4, 4, "page") == 0)
    return "remove what stands before \"page\"";
  return "remove the line";
}

void AddRead(const LineRecord& r, Findings* f) {
  AddTab(r, f);
  AddEmptyWord(r, f);
  AddPieceAndNul(r, f);
  if (r.action == SCRIPT_INVALID) {
    f->Add(r.line, r.wordColumn[0], Kind::kInvalidCommand,
           "\"" + Shown(r.words[0]) +
               "\" is not a command: the player stops reading here and "
               "never reads the lines after it (a script has no comments); " +
               InvalidCommandFix(r));
  }
  if (r.action == SCRIPT_PAGE || r.action == SCRIPT_NO_PAGE) AddPageLine(r, f);
}

void AddPagesNamedAgain(const ScriptReading& reading, Findings* f) {
  std::map<short, const LineRecord*> winner;
  for (const LineRecord& r : reading.lines) {
    if (r.action == SCRIPT_PAGE) winner[r.page] = &r;
  }
  for (const LineRecord& r : reading.lines) {
    if (r.action != SCRIPT_PAGE || winner[r.page] == &r) continue;
    f->Add(r.line, r.wordColumn[1], Kind::kPageAgain,
           "page " + std::to_string(r.page) + " is defined again at line " +
               std::to_string(winner[r.page]->line) + ", which wins; this line has no effect");
  }
}

}  // namespace

void AddScriptLineFindings(const ScriptReading& reading, Findings* findings) {
  long stoppedAt = 0;
  for (const LineRecord& r : reading.lines) {
    if (r.action != SCRIPT_UNREAD) {
      if (r.action == SCRIPT_INVALID) stoppedAt = r.line;
      AddRead(r, findings);
      continue;
    }
    if (stoppedAt == 0) stoppedAt = reading.endLine;
    if (r.words[0] == "page") {
      findings->Add(
          r.line, r.wordColumn[0], Kind::kUnreadPage,
          "this page line is never read: the reading ended at line " + std::to_string(stoppedAt));
    }
  }
  AddPagesNamedAgain(reading, findings);
}

}  // namespace dovra::check
