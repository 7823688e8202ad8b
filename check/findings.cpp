// Keeping the findings and writing them out, for a reader or for a show's own CI.
#include "findings.h"

#include <algorithm>
#include <cstdio>

namespace dovra::check {

void Findings::Ignore(Kind kind) {
  ignored_.insert(kind);
}

void Findings::Add(long line, int column, Kind kind, std::string text) {
  if (ignored_.count(kind) != 0) return;
  list_.push_back({line, column, kind, InfoOf(kind).level, std::move(text), script_});
}

std::string_view KindName(Kind kind) {
  return InfoOf(kind).name;
}

std::vector<Finding> Findings::Sorted() const {
  std::vector<Finding> sorted = list_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return sorted;
}

int Findings::Count(Level level) const {
  return int(std::count_if(list_.begin(), list_.end(),
                           [level](const Finding& f) { return f.level == level; }));
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::kError:
      return "error";
    case Level::kWarning:
      return "warning";
    default:
      return "note";
  }
}

std::string FormatFinding(const Finding& f) {
  std::string place = f.file + ":";
  if (f.line > 0) place += std::to_string(f.line) + ":";
  if (f.line > 0 && f.column > 0) place += std::to_string(f.column) + ":";
  return place + " " + LevelName(f.level) + ": " + f.text + " [" + std::string(KindName(f.kind)) +
         "]";
}

static std::string Plural(int n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string Summary(const Findings& findings) {
  return Plural(findings.Count(Level::kError), "error") + ", " +
         Plural(findings.Count(Level::kWarning), "warning") + ", " +
         Plural(findings.Count(Level::kNote), "note");
}

// JSON strings: quotes, backslashes and control characters escaped; other bytes kept.
static std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

std::string FindingsJson(const Findings& findings) {
  std::string out = "{\"findings\": [";
  bool first = true;
  for (const Finding& f : findings.Sorted()) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += "{\"file\": " + JsonString(f.file) + ", \"line\": " + std::to_string(f.line) +
           ", \"column\": " + std::to_string(f.column) + ", \"level\": \"" + LevelName(f.level) +
           "\", \"kind\": " + JsonString(std::string(KindName(f.kind))) +
           ", \"text\": " + JsonString(f.text) + "}";
  }
  out += first ? "],\n" : "\n],\n";
  out += "\"errors\": " + std::to_string(findings.Count(Level::kError)) +
         ", \"warnings\": " + std::to_string(findings.Count(Level::kWarning)) +
         ", \"notes\": " + std::to_string(findings.Count(Level::kNote)) + "}\n";
  return out;
}

}  // namespace dovra::check
