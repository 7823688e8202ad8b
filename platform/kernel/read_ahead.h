// What _lread has read of a file beyond what it was asked for.
//
// A show reads a picture in pieces of 32767 bytes, and each read() costs a trip into the OS
// kernel; reading 256 KB at a time and handing the pieces out from here takes an eighth of
// the trips. The bytes are the file's as of that read and are dropped when the file is closed:
// nothing is kept from one opening of a file to the next.
#pragma once

#include <cstddef>
#include <memory>

namespace dovra::kernel {

class ReadAhead {
 public:
  // Requests at least this large skip the buffer: they are read straight into place.
  static constexpr std::size_t kBytes = 256 * 1024;

  // Reads up to `count` bytes of `fd` into `out` as read() does, and with its result (0 at the
  // end of the file, -1 with errno set): from the bytes read ahead while there are any, else
  // through the buffer, else (a large request, or no memory for a buffer) straight from `fd`.
  long Read(int fd, char* out, std::size_t count);

 private:
  std::size_t Take(char* out, std::size_t count);

  std::unique_ptr<char[]> bytes_;
  std::size_t at_ = 0;
  std::size_t held_ = 0;
};

}  // namespace dovra::kernel
