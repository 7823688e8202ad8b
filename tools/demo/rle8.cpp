#include "demo/rle8.h"

#include <algorithm>

namespace demo {
namespace {

constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr int kLongestRun = 255;
// An absolute run is written as escape, count, pixels; counts 0 to 2 mean other codes, so a
// shorter stretch of odd pixels is written as one-pixel encoded runs.
constexpr int kShortestAbsolute = 3;
// Runs shorter than this cost more as encoded runs than they save inside an absolute run.
constexpr int kShortestEncoded = 3;

void PutLiterals(const std::uint8_t* pixels, int count, std::vector<std::uint8_t>* out) {
  if (count < kShortestAbsolute) {
    for (int i = 0; i < count; ++i) out->insert(out->end(), {1, pixels[i]});
    return;
  }
  out->insert(out->end(), {kEscape, std::uint8_t(count)});
  out->insert(out->end(), pixels, pixels + count);
  if (count % 2) out->push_back(0);  // absolute runs end on a 16-bit boundary
}

int RunLength(const std::uint8_t* pixels, int from, int width) {
  int length = 1;
  while (from + length < width && length < kLongestRun && pixels[from + length] == pixels[from])
    ++length;
  return length;
}

void EncodeRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>* out) {
  int literalStart = 0, x = 0;
  auto flushLiterals = [&](int end) {
    while (literalStart < end) {
      const int count = std::min(kLongestRun, end - literalStart);
      PutLiterals(row + literalStart, count, out);
      literalStart += count;
    }
  };
  while (x < width) {
    const int run = RunLength(row, x, width);
    if (run >= kShortestEncoded) {
      flushLiterals(x);
      out->insert(out->end(), {std::uint8_t(run), row[x]});
      x += run;
      literalStart = x;
    } else {
      x += run;
    }
  }
  flushLiterals(width);
}

}  // namespace

std::vector<std::uint8_t> EncodeRle8(const std::vector<std::uint8_t>& indices, int width,
                                     int height) {
  std::vector<std::uint8_t> out;
  for (int y = height - 1; y >= 0; --y) {
    EncodeRow(indices.data() + std::size_t(y) * width, width, &out);
    if (y > 0) out.insert(out.end(), {kEscape, kEndOfLine});
  }
  out.insert(out.end(), {kEscape, kEndOfBitmap});
  return out;
}

}  // namespace demo
