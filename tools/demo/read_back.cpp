/*
 * Decodes a written bitmap through the engine and works out what it ought to show, so that the two
 * surfaces can be compared. DecodeBmpFile checks only the header fields it needs before handing
 * the bytes to the engine; ExpectedPicture repeats the nearest-colour mapping for the 8-bit kinds.
 */
#include "demo/read_back.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "demo/palette.h"
#include "engine/dib.h"

namespace demo {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kHeadersSize = kFileHeaderSize + 40;

// The top byte is widened before the shift, because 128 or more shifted by 24 would not fit a
// signed int.
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

}  // namespace

bool DecodeBmpFile(const std::string& path, Surface* picture, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> file;
  // A file that fails to open leaves the vector empty, so the size check below reports it too.
  if (in) file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (file.size() < kHeadersSize) {
    *error = "cannot read back " + path;
    return false;
  }
  const std::uint32_t offset = Le32(&file[10]);
  const auto width = std::int32_t(Le32(&file[18])), height = std::int32_t(Le32(&file[22]));
  // A negative height, which marks a top-down bitmap, is refused here as well.
  if (offset < kHeadersSize || offset >= file.size() || width <= 0 || height <= 0) {
    *error = path + ": the headers read back wrong";
    return false;
  }
  *picture = Surface(width, height);
  const dovra::engine::DibBlit blit{0, 0, width, height, 0, 0, 0, unsigned(height)};
  // The header span runs up to the pixel data, so it takes in any colour table in between.
  const dovra::engine::Span header{file.data() + kFileHeaderSize, file.data() + offset};
  const dovra::engine::Span bits{file.data() + offset, file.data() + file.size()};
  if (dovra::engine::DrawDib(*picture, picture->bounds(), blit, header, bits) != height) {
    *error = path + ": the engine does not draw every row";
    return false;
  }
  return true;
}

Surface ExpectedPicture(const Surface& drawn, BmpKind kind, const std::vector<Colour>& table) {
  if (kind != BmpKind::kColours256 && kind != BmpKind::kRle8) return drawn;
  Surface expected = drawn;
  const std::vector<std::uint8_t> indices = IndexNearest(drawn, table);
  for (std::size_t i = 0; i < indices.size(); ++i) expected.pixels[i] = table[indices[i]];
  return expected;
}

}  // namespace demo
