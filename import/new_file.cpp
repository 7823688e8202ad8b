// The temporary is made with O_EXCL under a random name, with the mode any new file gets (so
// the station's user can read the page whatever user imported it), and is synced before the
// rename, so that a crash can't leave an empty page under the real name.
#include "new_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "page_name.h"

namespace dovra::import {
namespace {

constexpr int kTries = 16;

std::string Reason(int error) { return std::strerror(error); }

// Opens a new temporary in `folder`, its path in `path`; -1 with errno set when it can't.
int OpenTemporary(const std::string& folder, std::string* path) {
  std::random_device random;
  for (int i = 0; i < kTries; ++i) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", random());
    *path = InFolder(folder, std::string(".dovra-import-") + suffix);
    int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteWhole(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += std::size_t(n);
  }
  return ::fsync(fd) == 0;
}

// Renames without replacing; where the file system can't promise that (RENAME_NOREPLACE is
// refused with EINVAL), the name is checked first, which only a concurrent writer defeats.
bool RenameNew(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool WriteNewFile(const std::string& folder, const std::string& name,
                  const std::vector<std::uint8_t>& bytes, std::string* error) {
  std::string temporary;
  const int fd = OpenTemporary(folder, &temporary);
  if (fd < 0) {
    *error = "can't write in " + (folder == "." ? "the current folder" : folder) + ": " +
             Reason(errno);
    return false;
  }
  const std::string path = InFolder(folder, name);
  bool written = WriteWhole(fd, bytes);
  int failure = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (written) {
    if (RenameNew(temporary, path)) return true;
    failure = errno;
  }
  ::unlink(temporary.c_str());
  *error = failure == EEXIST ? path + " is already there; give another name with --name"
                             : "can't write " + path + ": " + Reason(failure);
  return false;
}

}  // namespace dovra::import
