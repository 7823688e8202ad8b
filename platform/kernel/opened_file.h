// An open file as _lread reads it.
//
// The show reads each picture afresh on every paint: its 14-byte header, then pieces of 32767
// bytes, one after another, into one global block. Two things set what that costs. Each trip
// into the OS kernel costs about 1.4 us on a virtual machine. And each large copy of the
// picture's bytes in user space is made by the C library, which copies with `rep movsb` from
// about 2 KB up; some AMD processors run that many times slower than a vector loop when the
// pieces fall at odd addresses, as 32767-byte pieces do. So a request is met one of three ways:
//
// - a small one (under 2 KB) from a small read-ahead buffer (read_ahead.h);
// - a large one (16 KB or more) into a global block with room beyond it: one read puts the rest
//   of the file, as much of it as the block holds, straight into place. The reads that follow
//   at the continuing addresses find their bytes there already and take them as they lie,
//   without a copy or a trip into the kernel;
// - any other: straight into place, one read of what was asked.
//
// A picture costs two reads, and nothing larger than 2 KB is copied in user space.
//
// The bytes put ahead are the file's as of the read that put them there, as a read-ahead's
// are. They are given up, and the file read again from the reader's place, when a read asks
// for them anywhere else, when their block has been freed, and when a read of any file is about
// to write over them: such readers get the file as if it had been read piece by piece. What
// the platform cannot see is the caller's own stores into the part of its block it has not yet
// read: a caller that writes there and then reads the file over it keeps its own bytes, and
// one that looks there early finds the file's. No caller here does either. Telling would take a
// trip into the kernel for every piece, which is the cost this saves.
//
// The reader's place is kept here and read with pread, so the descriptor's own offset is
// never used.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "kernel/placed_bytes.h"
#include "kernel/read_ahead.h"

namespace dovra::kernel {

class OpenedFile {
 public:
  // Requests at least this large into a global block put the rest of the file after them.
  static constexpr std::size_t kPlacingFrom = 16 * 1024;

  explicit OpenedFile(int fd) : fd_(fd) {}

  int fd() const { return fd_; }
  // Reads up to `count` bytes at the reader's place into `out`, as read() does: how many, 0 at
  // the end of the file, -1 with errno set.
  long Read(char* out, std::size_t count);
  // Gives up the bytes put ahead when any of them lies in [begin, end).
  void ForgetPlacedBytesWithin(const char* begin, const char* end) {
    placed_.ForgetIfWithin(begin, end);
  }

 private:
  long ReadStraight(char* out, std::size_t count);
  long Advance(std::size_t n);

  int fd_;
  off_t position_ = 0;  // bytes handed to the reader so far
  ReadAhead ahead_;     // the file's bytes from position_ on, or nothing
  PlacedBytes placed_;  // likewise; never both at once
};

}  // namespace dovra::kernel
