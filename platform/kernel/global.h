// What the rest of the platform may ask of global memory beyond the API calls.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dovra::kernel {

// When `p` points into a live global block, gives the block's first byte and one past its
// last and returns true. The drawing engine uses this to stop reading at a block's end.
bool FindGlobalBlock(const void* p, const std::uint8_t** begin, const std::uint8_t** end);

// A live global block as _lread sees it: its bytes, and a number no other block of this run
// has had, so that a block freed and another made at the same address are told apart.
struct GlobalBlockSpan {
  const std::uint8_t* begin = nullptr;
  const std::uint8_t* end = nullptr;
  std::uint64_t serial = 0;
};

// The live global block that holds `p`; false when none does.
bool FindGlobalBlock(const void* p, GlobalBlockSpan* span);

}  // namespace dovra::kernel
