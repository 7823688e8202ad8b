// The mode and, for root, the file system's immutable flag, set and taken off again.
#include "support/unwritable_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovra::test {
namespace {

bool SetImmutable(const char* name, bool on) {
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace

UnwritableFile::UnwritableFile(const char* name) : name_(name) {
  ::chmod(name, 0444);
  if (::geteuid() == 0) immutable_ = SetImmutable(name, true);
}

UnwritableFile::~UnwritableFile() {
  if (immutable_) SetImmutable(name_, false);
  ::chmod(name_, 0644);
}

bool UnwritableFile::Holds() const {
  const int fd = ::open(name_, O_RDWR | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  return fd < 0;
}

}  // namespace dovra::test
