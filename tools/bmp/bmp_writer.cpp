// The BMP layout, written once: see bmp_writer.h.
#include "bmp/bmp_writer.h"

#include <algorithm>
#include <fstream>

namespace dovra::bmp {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;

constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr int kLongestRun = 255;
// An absolute run is written as escape, count, pixels; counts 0 to 2 mean other codes, so a
// shorter stretch of odd pixels is written as one-pixel encoded runs.
constexpr int kShortestAbsolute = 3;
// Runs shorter than this cost more as encoded runs than they save inside an absolute run.
constexpr int kShortestEncoded = 3;

void Put(Bytes* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(std::uint8_t(value >> (8 * i)));
}

void PutHeader(Bytes* out, const Header& h, std::uint32_t bitsSize) {
  const std::uint32_t layout = h.core ? kCoreHeaderSize : kInfoHeaderSize;
  const std::size_t start = out->size();
  Put(out, h.sizeField ? h.sizeField : layout, 4);
  if (h.core) {
    Put(out, std::uint32_t(h.width), 2);
    Put(out, std::uint32_t(h.height), 2);
    Put(out, 1, 2);
    Put(out, std::uint32_t(h.bitCount), 2);
  } else {
    Put(out, std::uint32_t(h.width), 4);
    Put(out, std::uint32_t(h.height), 4);
    Put(out, 1, 2);
    Put(out, std::uint32_t(h.bitCount), 2);
    Put(out, h.compression, 4);
    Put(out, bitsSize, 4);
    Put(out, h.pelsPerMeter, 4);
    Put(out, h.pelsPerMeter, 4);
    Put(out, h.clrUsed, 4);
    Put(out, 0, 4);  // every colour matters
  }
  out->resize(start + std::max(layout, h.sizeField), 0);
}

void PutLiterals(const std::uint8_t* pixels, int count, Bytes* out) {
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

void EncodeRow(const std::uint8_t* row, int width, Bytes* out) {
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

std::size_t RowBytes(int width, int bitCount) {
  return (std::size_t(width) * bitCount + 31) / 32 * 4;
}

Bytes PackRows(const std::vector<std::uint32_t>& pixels, int width, int height, int bitCount) {
  const std::size_t stride = RowBytes(width, bitCount);
  Bytes out(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = out.data() + std::size_t(height - 1 - y) * stride;
    const std::uint32_t* src = pixels.data() + std::size_t(y) * width;
    for (int x = 0; x < width; ++x) {
      if (bitCount == 24) {
        row[3 * x] = std::uint8_t(src[x]);
        row[3 * x + 1] = std::uint8_t(src[x] >> 8);
        row[3 * x + 2] = std::uint8_t(src[x] >> 16);
        continue;
      }
      const int perByte = 8 / bitCount;
      const int shift = 8 - bitCount * (x % perByte + 1);
      const std::uint32_t mask = (1u << bitCount) - 1;
      row[x / perByte] |= std::uint8_t((src[x] & mask) << shift);
    }
  }
  return out;
}

Bytes EncodeRle8(const std::vector<std::uint8_t>& indices, int width, int height) {
  Bytes out;
  for (int y = height - 1; y >= 0; --y) {
    EncodeRow(indices.data() + std::size_t(y) * width, width, &out);
    if (y > 0) out.insert(out.end(), {kEscape, kEndOfLine});
  }
  out.insert(out.end(), {kEscape, kEndOfBitmap});
  return out;
}

Bytes DibBytes(const Header& header, const std::vector<std::uint32_t>& table, const Bytes& bits) {
  Bytes out;
  PutHeader(&out, header, std::uint32_t(bits.size()));
  for (std::uint32_t colour : table) Put(&out, colour, header.core ? 3 : 4);
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

Bytes FileBytes(const Header& header, const std::vector<std::uint32_t>& table, const Bytes& bits) {
  const Bytes dib = DibBytes(header, table, bits);
  const std::uint32_t bitsOffset = kFileHeaderSize + std::uint32_t(dib.size() - bits.size());
  Bytes out = {'B', 'M'};
  Put(&out, kFileHeaderSize + std::uint32_t(dib.size()), 4);
  Put(&out, 0, 4);  // reserved
  Put(&out, bitsOffset, 4);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out.flush());
}

}  // namespace dovra::bmp
