// What the checker found: each finding placed at a script line and column, of a kind from the
// catalogue (which sets its level), with the text an author reads.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "finding_kinds.h"

namespace dovra::check {

struct Finding {
  long line = 0;   // 0: the script as a whole
  int column = 0;  // 0: the line as a whole
  Kind kind = Kind::kNoQuit;
  Level level = Level::kNote;  // the kind's, from the catalogue
  std::string text;
  std::string file = "dovra.ini";  // the script, under the name it was found by
};

class Findings {
 public:
  // Kinds the author asked not to hear of are dropped as they are added.
  void Ignore(Kind kind);
  // The script's name as found (DOVRA.INI, say), which the findings added after it give.
  void NameScript(std::string name) { script_ = std::move(name); }
  void Add(long line, int column, Kind kind, std::string text);
  // In the order of the script: by line, then column; a finding without a line comes first.
  std::vector<Finding> Sorted() const;
  int Count(Level level) const;

 private:
  std::vector<Finding> list_;
  std::set<Kind> ignored_;
  std::string script_ = "dovra.ini";
};

const char* LevelName(Level level);

// The kind's name, as the output and --ignore write it.
std::string_view KindName(Kind kind);

// One a line, as compilers write them: "dovra.ini:LINE:COLUMN: error: text [kind]", under
// the name the script was found by.
std::string FormatFinding(const Finding& finding);
// "N errors, N warnings, N notes".
std::string Summary(const Findings& findings);
// The findings and the counts as one JSON object.
std::string FindingsJson(const Findings& findings);

}  // namespace dovra::check
