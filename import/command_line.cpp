// dovra-import command lines for other programs to show: the checker's advice for a picture
// the show can't draw, the editor's "do this on the command line". Every word an author
// chose is quoted for a POSIX shell, so a name with blanks, quotes or a leading dash can be
// pasted as it is.
#include <cstdio>
#include <filesystem>

#include "import_picture.h"
#include "page_name.h"

namespace dovra::import {
namespace {

// Characters no POSIX shell gives a meaning to anywhere in a word.
bool Plain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_-./,:+@%=").find(c) != std::string_view::npos;
}

std::string ShellWord(const std::string& word) {
  bool plain = !word.empty();
  for (char c : word) plain = plain && Plain(c);
  if (plain) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string HexColour(Colour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

std::string ImportCommandLine(const ImportRequest& request) {
  const ImportOptions& o = request.options;
  std::string line = "dovra-import";
  if (o.fit == Fit::kFill) line += " --fill";
  if (o.fit == Fit::kKeep) line += " --keep";
  if (o.background != Colour{}) line += " --background " + ShellWord(HexColour(o.background));
  if (o.colours != 0) line += " --colours " + std::to_string(o.colours);
  if (!request.name.empty()) line += " --name " + ShellWord(request.name);
  if (!request.folder.empty() && request.folder != ".")
    line += " --into " + ShellWord(request.folder);
  if (request.picture.starts_with("-")) line += " --";
  return line + " " + ShellWord(request.picture);
}

std::string FixCommandLine(const std::string& path, const ImportOptions& options) {
  const std::filesystem::path where(path);
  const std::string name = LowerCase(where.filename().string());
  if (!NameProblem(name).empty()) return "";
  ImportRequest request;
  request.picture = path + ".orig";
  request.options = options;
  request.name = name;
  request.folder = where.has_parent_path() ? where.parent_path().string() : ".";
  return "mv -n -- " + ShellWord(path) + " " + ShellWord(request.picture) + " && " +
         ImportCommandLine(request);
}

}  // namespace dovra::import
