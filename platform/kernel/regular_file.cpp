// Finding a file without regard to case, and opening it only when it is a regular file.
#include "kernel/regular_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace dovra::kernel {
namespace {

// Opens `path` with `flags` when it names a regular file; -1 with errno set otherwise.
// O_NONBLOCK keeps a FIFO or a device from hanging the open; it is cleared once the
// descriptor is known to be a plain file. F_SETFL changes only the status flags (O_APPEND,
// O_NONBLOCK and the like) and ignores the rest of `flags`, so the open's own flags less
// O_NONBLOCK are the descriptor's new status without asking for its old one: one call fewer
// on every page's paint.
int OpenRegularFile(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info;
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
  } else if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  if (error == 0) return fd;
  ::close(fd);
  errno = error;
  return -1;
}

bool EqualIgnoringAsciiCase(const std::string& a, const char* b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// Names in `directory` ("" for the current one) that equal `base` ignoring ASCII case, in
// byte order, so that the choice among several is always the same.
std::vector<std::string> NamesMatchingIgnoringCase(const std::string& directory,
                                                   const std::string& base) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    if (EqualIgnoringAsciiCase(base, entry->d_name)) names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int OpenRegularIgnoringCase(const std::string& name, int flags, std::string* opened) {
  *opened = name;
  int fd = OpenRegularFile(name, flags);
  if (fd >= 0 || errno != ENOENT) return fd;

  std::size_t slash = name.rfind('/');
  std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base.empty()) return -1;
  for (const std::string& match : NamesMatchingIgnoringCase(directory, base)) {
    fd = OpenRegularFile(directory + match, flags);
    if (fd >= 0) {
      *opened = directory + match;
      return fd;
    }
  }
  errno = ENOENT;
  return -1;
}

}  // namespace dovra::kernel
