#include "user/dialog_template.h"

#include <charconv>
#include <map>
#include <sstream>

namespace dovra::user {
namespace {

const std::map<std::string, DWORD>& StyleNames() {
  static const std::map<std::string, DWORD> names = {{"WS_POPUP", WS_POPUP},
                                                     {"WS_CHILD", WS_CHILD},
                                                     {"WS_VISIBLE", WS_VISIBLE},
                                                     {"WS_DISABLED", WS_DISABLED},
                                                     {"WS_BORDER", WS_BORDER},
                                                     {"WS_GROUP", WS_GROUP},
                                                     {"WS_TABSTOP", WS_TABSTOP},
                                                     {"DS_MODALFRAME", DS_MODALFRAME},
                                                     {"BS_PUSHBUTTON", BS_PUSHBUTTON},
                                                     {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
                                                     {"SS_LEFT", SS_LEFT},
                                                     {"SS_CENTER", SS_CENTER},
                                                     {"SS_ICON", SS_ICON}};
  return names;
}

// Splits a line into words; a word in double quotes may hold spaces.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
    } else if (line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) close = line.size();
      words.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      std::size_t end = line.find_first_of(" \t\r", i);
      if (end == std::string::npos) end = line.size();
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

bool Number(const std::string& word, int* value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *value);
  return ec == std::errc() && end == word.data() + word.size();
}

bool Numbers(const std::vector<std::string>& words, std::size_t first, int* a, int* b, int* c,
             int* d) {
  return words.size() >= first + 4 && Number(words[first], a) && Number(words[first + 1], b) &&
         Number(words[first + 2], c) && Number(words[first + 3], d);
}

bool Styles(const std::vector<std::string>& words, std::size_t first, DWORD* style) {
  *style = 0;
  for (std::size_t i = first; i < words.size(); ++i) {
    auto it = StyleNames().find(words[i]);
    if (it == StyleNames().end()) return false;
    *style |= it->second;
  }
  return true;
}

bool ParseControl(const std::vector<std::string>& w, ControlTemplate* c) {
  return w.size() >= 8 && (c->cls = w[1], Number(w[2], &c->id)) && (c->text = w[3], true) &&
         Numbers(w, 4, &c->x, &c->y, &c->width, &c->height) && Styles(w, 8, &c->style);
}

}  // namespace

bool ParseDialogTemplate(const std::uint8_t* data, std::size_t size, DialogTemplate* out,
                         std::string* error) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  bool haveDialog = false;
  for (int number = 1; std::getline(in, line); ++number) {
    std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    bool ok = false;
    if (w[0] == "dialog") {
      ok = Numbers(w, 1, &out->x, &out->y, &out->width, &out->height) && Styles(w, 5, &out->style);
      haveDialog = ok;
    } else if (w[0] == "control" && haveDialog) {
      ControlTemplate c;
      ok = ParseControl(w, &c);
      if (ok) out->controls.push_back(c);
    }
    if (!ok) {
      *error = "dialog template, line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  if (!haveDialog) *error = "dialog template: no dialog line";
  return haveDialog;
}

}  // namespace dovra::user
