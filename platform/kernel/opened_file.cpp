#include "kernel/opened_file.h"

#include <unistd.h>

#include <algorithm>

#include "kernel/file_table.h"
#include "kernel/global.h"

namespace dovra::kernel {
namespace {

// read() moves at most this much at once on Linux; asking for more only hides that.
constexpr std::size_t kLargestRead = 0x7FFFF000;

}  // namespace

long OpenedFile::Read(char* out, std::size_t count) {
  if (count == 0) return 0;
  count = std::min(count, kLargestRead);
  if (std::size_t n = placed_.TakeAt(out, count); n != 0) return Advance(n);
  placed_.Forget();
  ForgetBytesPlacedWithin(out, out + count);
  if (ahead_.Empty() && count < ReadAhead::kBytes) {
    long filled = ahead_.Fill(fd_, position_);
    if (filled <= 0) return filled;
  }
  if (!ahead_.Empty()) return Advance(ahead_.Take(out, count));
  return ReadStraight(out, count);
}

long OpenedFile::ReadStraight(char* out, std::size_t count) {
  std::size_t want = count;
  GlobalBlockSpan block;
  if (count >= kPlacingFrom && FindGlobalBlock(out, &block)) {
    auto room = std::size_t(reinterpret_cast<const char*>(block.end) - out);
    want = std::clamp(room, count, kLargestRead);
    ForgetBytesPlacedWithin(out, out + want);
  }
  ssize_t n = ::pread(fd_, out, want, position_);
  if (n <= 0) return long(n);
  auto got = std::size_t(n);
  if (got > count) {
    placed_.Hold(out + count, out + got, block);
    got = count;
  }
  return Advance(got);
}

long OpenedFile::Advance(std::size_t n) {
  position_ += off_t(n);
  return long(n);
}

}  // namespace dovra::kernel
