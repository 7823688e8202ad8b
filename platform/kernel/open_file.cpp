// OpenFile: opening a show's files for reading.
//
// Shows were made on disks whose names ignore case, and the script keeps names in lower case
// while a folder copied from such a disk may hold MENU.BMP. So when no file has the exact
// name, a file in the same directory whose name differs only in ASCII case is opened.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/file_table.h"
#include "win16.h"

namespace {

// DOS error codes, as nErrCode reports them.
constexpr WORD kFileNotFound = 2;
constexpr WORD kPathNotFound = 3;
constexpr WORD kTooManyOpenFiles = 4;
constexpr WORD kAccessDenied = 5;

WORD DosError(int error) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    default:
      return kAccessDenied;
  }
}

// Opens `path` for reading when it names a regular file; -1 with errno set otherwise.
// O_NONBLOCK keeps a FIFO or a device from hanging the open; it is cleared once the
// descriptor is known to be a plain file.
int OpenRegularFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info;
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
  } else {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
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

// Opens the exact name, or else the first regular file whose name differs only in case.
// Gives the descriptor and the path opened; -1 with errno set when neither exists.
int OpenIgnoringCase(const std::string& name, std::string* opened) {
  *opened = name;
  int fd = OpenRegularFile(name);
  if (fd >= 0 || errno != ENOENT) return fd;

  std::size_t slash = name.rfind('/');
  std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base.empty()) return -1;
  for (const std::string& match : NamesMatchingIgnoringCase(directory, base)) {
    fd = OpenRegularFile(directory + match);
    if (fd >= 0) {
      *opened = directory + match;
      return fd;
    }
  }
  errno = ENOENT;
  return -1;
}

void FillOpenInfo(OFSTRUCT* info, const std::string& path, WORD error) {
  if (info == nullptr) return;
  std::memset(info, 0, sizeof *info);
  info->cBytes = BYTE(sizeof *info);
  info->fFixedDisk = 1;
  info->nErrCode = error;
  std::size_t length = std::min(path.size(), sizeof info->szPathName - 1);
  std::memcpy(info->szPathName, path.data(), length);
}

}  // namespace

HFILE OpenFile(LPCSTR lpFileName, OFSTRUCT* lpReOpenBuff, UINT uStyle) {
  std::string name = lpFileName == nullptr ? "" : lpFileName;
  if (name.empty()) {
    FillOpenInfo(lpReOpenBuff, name, kFileNotFound);
    return HFILE_ERROR;
  }
  // Reading is the only mode there is: the show writes no file.
  if (uStyle != OF_READ) {
    FillOpenInfo(lpReOpenBuff, name, kAccessDenied);
    return HFILE_ERROR;
  }
  std::string opened;
  int fd = OpenIgnoringCase(name, &opened);
  if (fd < 0) {
    FillOpenInfo(lpReOpenBuff, name, DosError(errno));
    return HFILE_ERROR;
  }
  HFILE file = dovra::kernel::AddOpenFile(fd);
  if (file == HFILE_ERROR) {
    ::close(fd);
    FillOpenInfo(lpReOpenBuff, name, kTooManyOpenFiles);
    return HFILE_ERROR;
  }
  FillOpenInfo(lpReOpenBuff, opened, 0);
  return file;
}
