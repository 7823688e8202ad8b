// The checker's test folders and the pictures they hold.
#include "check_fixture.h"

#include <cstring>
#include <filesystem>

#include "display/memory/memory.h"
#include "engine/font.h"
#include "show/pages.h"

namespace dovra::test {

std::string FullPicture() {
  BmpSpec spec = Picture(640, 480, 8);
  spec.colours = {0x000080, 0xFFFF00};
  spec.pixel = [](int x, int y) { return std::uint32_t((x / 80 + y / 60) % 2); };
  return MakeBmp(spec);
}

namespace {

void Put(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

std::uint32_t BitsAt(const std::string& bmp) {
  return std::uint8_t(bmp[10]) | std::uint32_t(std::uint8_t(bmp[11])) << 8;
}

}  // namespace

std::string WithHeaderSize(const std::string& bmp, std::uint32_t size) {
  std::string out = bmp.substr(0, 54) + std::string(size - 40, '\0') + bmp.substr(54);
  Put(out, 2, std::uint32_t(out.size()));
  Put(out, 10, BitsAt(bmp) + size - 40);
  Put(out, 14, size);
  return out;
}

std::string WithPixelFormat(const std::string& bmp, std::uint16_t bitCount,
                            std::uint32_t compression) {
  std::string out = bmp;
  Put(out, 28, std::uint32_t(bitCount));  // the two bytes after it are the compression's
  Put(out, 30, compression);
  return out;
}

std::string WithGapBeforeBits(const std::string& bmp, std::uint32_t gap) {
  std::uint32_t bits = BitsAt(bmp);
  std::string out = bmp.substr(0, bits) + std::string(gap, '\0') + bmp.substr(bits);
  Put(out, 2, std::uint32_t(out.size()));
  Put(out, 10, bits + gap);
  return out;
}

std::string BitFieldsPicture() {
  const int width = 64, height = 48;
  std::string out(14 + 40 + 12, '\0');
  out[0] = 'B', out[1] = 'M';
  Put(out, 10, 66);
  Put(out, 14, 40);
  Put(out, 18, width);
  Put(out, 22, height);
  Put(out, 26, 1 | 32 << 16);  // one plane, 32 bits a pixel
  Put(out, 30, 3);             // bit fields
  Put(out, 54, 0xFF0000), Put(out, 58, 0x00FF00), Put(out, 62, 0x0000FF);
  out += std::string(std::size_t(width * height * 4), '\x40');
  Put(out, 2, std::uint32_t(out.size()));
  return out;
}

void CheckFolder::SetUp() {
  std::string error;
  ASSERT_TRUE(engine::LoadSystemFont(&error)) << error;
  memory::Reset();
}

void CheckFolder::TearDown() {
  std::memset(pages, 0, sizeof pages);
  memory::Reset();
}

void CheckFolder::Check(const std::string* script,
                        const std::map<std::string, std::string>& files) {
  if (script) folder_.Write("dovra.ini", *script);
  for (const auto& [name, bytes] : files) {
    if (name.back() == '/') {
      std::filesystem::create_directory(name);
    } else {
      folder_.Write(name, bytes);
    }
  }
  facts_ = check::CheckShow(&findings_);
}

}  // namespace dovra::test
