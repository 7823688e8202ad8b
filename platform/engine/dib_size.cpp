// Checked sizes of DIB rows and images: a header's numbers are not to be believed.
#include <cstdint>
#include <limits>

#include "engine/dib.h"

namespace dovra::engine {

bool DibRowBytes(std::int64_t width, unsigned bitCount, std::size_t* rowBytes) {
  if (width < 0 || bitCount == 0 || bitCount > 32) return false;
  constexpr std::uint64_t kMaxBits = std::numeric_limits<std::uint64_t>::max() - 31;
  if (std::uint64_t(width) > kMaxBits / bitCount) return false;
  std::uint64_t bits = std::uint64_t(width) * bitCount;
  std::uint64_t bytes = (bits + 31) / 32 * 4;
  if (bytes > std::numeric_limits<std::size_t>::max()) return false;
  *rowBytes = std::size_t(bytes);
  return true;
}

bool DibImageBytes(std::int64_t width, std::int64_t height, unsigned bitCount, std::size_t* bytes) {
  std::size_t row;
  if (height < 0 || !DibRowBytes(width, bitCount, &row)) return false;
  std::size_t total;
  if (__builtin_mul_overflow(row, std::uint64_t(height), &total)) return false;
  *bytes = total;
  return true;
}

}  // namespace dovra::engine
