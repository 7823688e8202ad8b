// The bytes of a file that a large _lread put into a global block beyond what it was asked
// for, where the reads that follow will ask for them (see opened_file.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/global.h"

namespace dovra::kernel {

class PlacedBytes {
 public:
  bool Empty() const { return next_ == end_; }
  // The file's next bytes lie at [begin, end) of the block `block`.
  void Hold(const char* begin, const char* end, const GlobalBlockSpan& block);
  // Hands over up to `count` of the bytes, without moving them, when a read into `out` asks
  // for them where they lie and their block still lives; how many, 0 when it does not.
  std::size_t TakeAt(const char* out, std::size_t count);
  // The bytes are no longer taken for the file's.
  void Forget() { next_ = end_ = nullptr; }
  // Forgets the bytes when any of them lies in [begin, end), which is about to be written.
  void ForgetIfWithin(const char* begin, const char* end);

 private:
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  std::uint64_t serial_ = 0;
};

}  // namespace dovra::kernel
