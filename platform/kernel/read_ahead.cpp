#include "kernel/read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace dovra::kernel {

std::size_t ReadAhead::Take(char* out, std::size_t count) {
  std::size_t n = std::min(count, held_ - at_);
  if (n != 0) std::memcpy(out, bytes_.get() + at_, n);
  at_ += n;
  return n;
}

long ReadAhead::Read(int fd, char* out, std::size_t count) {
  if (std::size_t taken = Take(out, count); taken != 0 || count == 0) return long(taken);
  if (count < kBytes && !bytes_) bytes_.reset(new (std::nothrow) char[kBytes]);
  if (count >= kBytes || !bytes_) return long(::read(fd, out, count));
  ssize_t n = ::read(fd, bytes_.get(), kBytes);
  if (n <= 0) return long(n);
  at_ = 0;
  held_ = std::size_t(n);
  return long(Take(out, count));
}

}  // namespace dovra::kernel
