// What the rest of the platform may ask of global memory beyond the API calls.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dovra::kernel {

// When `p` points into a live global block, gives the block's first byte and one past its
// last and returns true. The drawing engine uses this to stop reading at a block's end.
bool FindGlobalBlock(const void* p, const std::uint8_t** begin, const std::uint8_t** end);

}  // namespace dovra::kernel
