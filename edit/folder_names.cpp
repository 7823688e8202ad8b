// Names checked against the folder as the kernel resolves them: realpath follows every link,
// so a link to /etc/passwd, or a chain of links that ends outside, is seen for what it is.
#include "folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "script/page_record.h"

namespace dovra::edit {
namespace {

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool Inside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return s;
}

bool EndsWithBmp(const std::string& name) {
  return name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".bmp";
}

// The player draws a BMP under any name, so a regular file that starts as one is a picture
// too, whatever it is called ("c16", "logo.img").
bool StartsAsBmp(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char magic[2] = {};
  bool bmp = ::read(fd, magic, 2) == 2 && magic[0] == 'B' && magic[1] == 'M';
  ::close(fd);
  return bmp;
}

}  // namespace

std::string FileNameProblem(const std::string& name) {
  if (name.empty()) return "no file name";
  for (char c : name) {
    if (c == '/' || c == '\\') return "a file name can't hold a folder";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return "a file name can't hold control characters";
  }
  if (name.find("..") != std::string::npos) return "a file name can't hold \"..\"";
  if (name == ".") return "no file name";
  struct stat info;
  if (lstat(name.c_str(), &info) != 0) return "";  // a new file: nothing to follow
  std::string folder = RealPath(".");
  std::string target = RealPath(name);
  if (folder.empty() || target.empty() || !Inside(target, folder))
    return "\"" + name + "\" leads out of the show folder";
  return "";
}

std::string PictureNameProblem(const std::string& name) {
  if (std::string problem = FileNameProblem(name); !problem.empty()) return problem;
  if (name.size() > PAGE_FILE_SIZE - 2)
    return "\"" + name + "\" is longer than the 12 characters a script's picture name keeps";
  if (name.find_first_of(" ,") != std::string::npos)
    return "\"" + name + "\" holds a space or a comma, which split a script's words";
  return "";
}

std::vector<std::string> FolderPictures() {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    struct stat info;
    if (lstat(name.c_str(), &info) != 0) continue;
    // A link is followed, and offered only when it stays inside the folder.
    if (S_ISLNK(info.st_mode) && stat(name.c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode)) continue;
    // Hidden files are looked into only when named as pictures: a save's or an import's
    // temporary file is one of them while it is written.
    const bool named = EndsWithBmp(name);
    if ((!named && name[0] == '.') || !PictureNameProblem(name).empty()) continue;
    if (named || StartsAsBmp(name)) names.push_back(Lower(name));
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace dovra::edit
