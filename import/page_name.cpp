// Making, checking and placing page names.
#include "page_name.h"

#include <glib.h>

#include <filesystem>
#include <memory>
#include <set>

#include "import_picture.h"

namespace dovra::import {
namespace {

constexpr std::size_t kBaseLength = 8, kExtensionLength = 3;
// Tried after BASE.bmp before giving up; far more pictures of one name than anyone imports.
constexpr int kMostNumbers = 999;

bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '~';
}

// Letters with accents become their plain letters (é to e) rather than vanishing.
std::string Ascii(const std::string& text) {
  std::unique_ptr<char, decltype(&g_free)> ascii(g_str_to_ascii(text.c_str(), "C"), g_free);
  return ascii ? ascii.get() : "";
}

std::string Trimmed(const std::string& s) {
  std::size_t first = s.find_first_not_of("_-"), last = s.find_last_not_of("_-");
  return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

// Every name in the folder, lowered; false when the folder can't be read.
bool NamesIn(const std::string& folder, std::set<std::string>* names) {
  std::error_code failed;
  for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end;
       it.increment(failed)) {
    names->insert(LowerCase(it->path().filename().string()));
  }
  return !failed;
}

}  // namespace

std::string NameProblem(const std::string& name) {
  if (name.empty() || name == "." || name == "..")
    return "\"" + name + "\" is not a file name";
  if (name.find('/') != std::string::npos)
    return "\"" + name + "\" is a path; give the folder with --into and the name alone";
  if (name != LowerCase(name)) return "\"" + name + "\": the show's names are in lower case (" +
                                    LowerCase(name) + ")";
  const std::size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (char c : base + extension) {
    if (!NameCharacter(c))
      return "\"" + name + "\": a name takes letters, digits, _, - and ~, and one dot";
  }
  if (base.empty() || base.size() > kBaseLength || extension.size() > kExtensionLength ||
      (dot != std::string::npos && extension.empty())) {
    return "\"" + name + "\": a name has 8 characters at most, a dot and 3 more (like menu.bmp)";
  }
  return "";
}

std::string BaseFromPicture(const std::string& path) {
  std::string stem = std::filesystem::path(path).stem().string();
  std::string base;
  for (char c : LowerCase(Ascii(stem))) {
    if (c != '~' && NameCharacter(c)) {
      base += c;
    } else if (!base.empty() && base.back() != '_') {
      base += '_';
    }
  }
  base = Trimmed(Trimmed(base).substr(0, kBaseLength));
  return base.empty() ? "picture" : base;
}

// Numbered names follow the short names DOS gave long ones, LIGHTH~1.BMP: the tilde marks
// the number as added, where lightho1.bmp could be taken for a picture's own number (as in
// img_2024), and no shell expands a tilde inside a word.
std::string FreeName(const std::string& folder, const std::string& base, std::string* error) {
  std::set<std::string> taken;
  if (!NamesIn(folder, &taken)) {
    *error = "the folder " + folder + " can't be read";
    return "";
  }
  if (!taken.contains(base + ".bmp")) return base + ".bmp";
  for (int n = 1; n <= kMostNumbers; ++n) {
    const std::string number = "~" + std::to_string(n);
    const std::string name = base.substr(0, kBaseLength - number.size()) + number + ".bmp";
    if (!taken.contains(name)) return name;
  }
  *error = InFolder(folder, base + ".bmp") + " and " + std::to_string(kMostNumbers) +
           " numbered names are all taken; give one with --name";
  return "";
}

std::string FileNamed(const std::string& folder, const std::string& name) {
  std::error_code failed;
  for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end;
       it.increment(failed)) {
    std::string existing = it->path().filename().string();
    if (LowerCase(existing) == LowerCase(name)) return existing;
  }
  return "";
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  return text;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace dovra::import
