// Small hand-made DIBs for the decoder's tests: pictures drawn in letters, each letter a
// palette colour, so that an expected surface can be written as a few strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bmp/bmp_writer.h"
#include "engine/dib.h"
#include "engine/surface.h"

namespace dovra::test {

// '.' is the untouched background; every other character is a colour of its own.
inline std::uint32_t LetterColour(char c) {
  return c == '.' ? 0x00FF00FF : engine::Pixel(std::uint8_t(c), 0x40, 255 - std::uint8_t(c));
}

inline engine::Surface SurfaceOf(const std::vector<std::string>& rows) {
  engine::Surface s(int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) s.row(y)[x] = LetterColour(rows[y][x]);
  return s;
}

inline void PutLe(std::vector<std::uint8_t>* out, std::size_t at, std::uint32_t v, int bytes) {
  if (out->size() < at + bytes) out->resize(at + bytes);
  for (int i = 0; i < bytes; ++i) (*out)[at + i] = std::uint8_t(v >> (8 * i));
}

// A BITMAPINFOHEADER of `size` bytes (the longer forms zero beyond the first 40) whose
// colour table is the 16 letters 'a'..'p'.
inline std::vector<std::uint8_t> LetterHeader(int width, int height, unsigned bitCount,
                                              std::uint32_t compression = 0,
                                              std::uint32_t size = 40) {
  bmp::Header h;
  h.width = width;
  h.height = height;
  h.bitCount = int(bitCount);
  h.compression = compression;
  h.clrUsed = 16;
  h.sizeField = size;
  std::vector<std::uint32_t> table;
  for (int i = 0; i < 16; ++i) table.push_back(LetterColour(char('a' + i)));
  return bmp::DibBytes(h, table, {});
}

// 8-bit rows of letters, given top row first, stored in the DIB's order with rows padded to
// four bytes.
inline std::vector<std::uint8_t> LetterBits8(const std::vector<std::string>& rowsFromTop,
                                             bool topDown) {
  std::size_t stride = (rowsFromTop[0].size() + 3) / 4 * 4;
  std::vector<std::uint8_t> bits;
  for (std::size_t i = 0; i < rowsFromTop.size(); ++i) {
    const std::string& row = rowsFromTop[topDown ? i : rowsFromTop.size() - 1 - i];
    for (char c : row) bits.push_back(std::uint8_t(c - 'a'));
    bits.resize(bits.size() + stride - row.size(), 0);
  }
  return bits;
}

inline engine::Span SpanOf(const std::vector<std::uint8_t>& v) {
  return {v.data(), v.data() + v.size()};
}

}  // namespace dovra::test
