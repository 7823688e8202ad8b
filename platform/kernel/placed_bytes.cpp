#include "kernel/placed_bytes.h"

#include <algorithm>
#include <functional>

namespace dovra::kernel {

void PlacedBytes::Hold(const char* begin, const char* end, const GlobalBlockSpan& block) {
  next_ = begin;
  end_ = end;
  serial_ = block.serial;
}

std::size_t PlacedBytes::TakeAt(const char* out, std::size_t count) {
  if (Empty() || out != next_) return 0;
  // A block freed since, and another made at its address, holds none of the file.
  GlobalBlockSpan block;
  if (!FindGlobalBlock(out, &block) || block.serial != serial_) {
    Forget();
    return 0;
  }
  std::size_t n = std::min(count, std::size_t(end_ - next_));
  next_ += n;
  return n;
}

void PlacedBytes::ForgetIfWithin(const char* begin, const char* end) {
  // Compared with std::less: the ranges may lie in different objects.
  std::less<const char*> before;
  if (!Empty() && before(begin, end_) && before(next_, end)) Forget();
}

}  // namespace dovra::kernel
