// Reading a picture's file whole, with a limit, so that the decoder works from memory as it
// does for a picture handed over by another program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dovra::import {

// The largest picture file read: far beyond any photograph, and small enough that a stray
// disk image or video is turned down before it is read.
inline constexpr std::uint64_t kLargestFile = 64ull << 20;

// Why a picture of `size` bytes is too large, or empty when it is not.
std::string SizeProblem(std::uint64_t size);

// Reads the regular file at `path` into `bytes`; false with the reason in `error` (without
// the name) when it can't.
bool ReadPictureFile(const std::string& path, std::vector<std::uint8_t>* bytes,
                     std::string* error);

}  // namespace dovra::import
