#include "kernel/read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace dovra::kernel {

std::size_t ReadAhead::Take(char* out, std::size_t count) {
  std::size_t n = std::min(count, held_ - at_);
  if (n != 0) std::memcpy(out, bytes_ + at_, n);
  at_ += n;
  return n;
}

long ReadAhead::Fill(int fd, off_t offset) {
  Drop();
  ssize_t n = ::pread(fd, bytes_, kBytes, offset);
  if (n > 0) held_ = std::size_t(n);
  return long(n);
}

}  // namespace dovra::kernel
