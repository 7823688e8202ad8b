// What the checker found: each finding placed at a script line and column, with a level,
// a short kind that tools and tests match on, and the text an author reads.
#pragma once

#include <string>
#include <vector>

namespace dovra::check {

enum class Level { kNote, kWarning, kError };

struct Finding {
  long line = 0;   // 0: the script as a whole
  int column = 0;  // 0: the line as a whole
  Level level = Level::kNote;
  std::string kind;
  std::string text;
};

class Findings {
 public:
  void Add(long line, int column, Level level, std::string kind, std::string text);
  // In the order of the script: by line, then column; a finding without a line comes first.
  std::vector<Finding> Sorted() const;
  int Count(Level level) const;

 private:
  std::vector<Finding> list_;
};

const char* LevelName(Level level);

// One a line, as compilers write them: "dovra.ini:LINE:COLUMN: error: text".
std::string FormatFinding(const Finding& finding);
// "N errors, N warnings, N notes".
std::string Summary(const Findings& findings);
// The findings and the counts as one JSON object.
std::string FindingsJson(const Findings& findings);

}  // namespace dovra::check
