// What _lread has read of a file beyond a small request.
//
// A request smaller than this buffer (a bitmap file's 14-byte header, a palette) reads the
// whole buffer's worth and hands the rest to the small requests that follow: one trip into
// the OS kernel for many of them. The buffer is small on purpose. Whatever it holds is copied
// out again, and every copy from it is shorter than 2048 bytes: below the size from which the
// C library copies with `rep movsb` on any x86 processor, an instruction that some processors
// run many times slower than a plain vector loop when source and destination fall badly.
// Larger requests do not come through here (see opened_file.h).
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace dovra::kernel {

class ReadAhead {
 public:
  static constexpr std::size_t kBytes = 2048;

  bool Empty() const { return at_ == held_; }
  // Moves up to `count` of the bytes held into `out`; how many.
  std::size_t Take(char* out, std::size_t count);
  // Drops what is held and reads a buffer's worth from `offset` of `fd`, as pread does.
  long Fill(int fd, off_t offset);
  // Forgets what is held.
  void Drop() { at_ = held_ = 0; }

 private:
  // Where the OS kernel copies to: a cache line's start.
  alignas(64) char bytes_[kBytes];
  std::size_t at_ = 0;
  std::size_t held_ = 0;
};

}  // namespace dovra::kernel
