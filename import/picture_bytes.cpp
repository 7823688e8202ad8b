// Reading a picture file: one open, its type and size checked on the open file, then read.
#include "picture_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dovra::import {
namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string OpenProblem(int error) {
  if (error == ENOENT) return "no such file";
  return std::string("can't be read: ") + std::strerror(error);
}

bool ReadAll(int fd, std::vector<std::uint8_t>* bytes, std::string* error) {
  std::size_t have = 0;
  while (have < bytes->size()) {
    ssize_t n = ::read(fd, bytes->data() + have, bytes->size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = std::string("can't be read: ") + std::strerror(errno);
      return false;
    }
    if (n == 0) break;  // shortened while being read: the decoder finds it cut short
    have += std::size_t(n);
  }
  bytes->resize(have);
  return true;
}

}  // namespace

std::string SizeProblem(std::uint64_t size) {
  if (size <= kLargestFile) return "";
  return "is " + std::to_string((size + (1 << 20) - 1) >> 20) + " MB, more than the " +
         std::to_string(kLargestFile >> 20) + " MB a picture may have";
}

bool ReadPictureFile(const std::string& path, std::vector<std::uint8_t>* bytes,
                     std::string* error) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) {
    *error = OpenProblem(errno);
    return false;
  }
  struct stat about;
  if (::fstat(file.fd, &about) != 0) {
    *error = OpenProblem(errno);
    return false;
  }
  if (S_ISDIR(about.st_mode)) {
    *error = "is a folder, not a picture";
    return false;
  }
  if (!S_ISREG(about.st_mode)) {
    *error = "is not a regular file";
    return false;
  }
  if (std::string problem = SizeProblem(std::uint64_t(about.st_size)); !problem.empty()) {
    *error = problem;
    return false;
  }
  bytes->assign(std::size_t(about.st_size), 0);
  return ReadAll(file.fd, bytes, error);
}

}  // namespace dovra::import
