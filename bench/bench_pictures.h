// The pictures the benchmarks paint: 640 x 480 BMP files of each kind a show uses, made at
// start-up into a temporary folder, with the pixels each should show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dovra::bench {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;

struct Picture {
  std::string kind;                   // 1bit, 4bit, 8bit, rle8 or 24bit
  std::string path;                   // the BMP file
  std::vector<std::uint32_t> pixels;  // what it shows, 0x00RRGGBB, top row first
};

// Writes one file of every kind into `folder`; empty when a file cannot be written.
std::vector<Picture> MakePictures(const std::string& folder);

// The first pixel where `got` (rows `pitch` pixels apart) differs from the picture, as a
// message; empty when they are the same.
std::string FirstDifference(const Picture& picture, const std::uint32_t* got, int pitch);

}  // namespace dovra::bench
