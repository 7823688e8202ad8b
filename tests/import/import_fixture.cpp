#include "import_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/font.h"
#include "display/headless.h"
#include "vips_session.h"

namespace dovra::test {
namespace {

VImage Joined(const std::vector<VImage>& parts, VipsDirection direction) {
  VImage joined = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) joined = joined.join(parts[i], direction);
  return joined;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

VImage Solid(int width, int height, std::uint32_t colour) {
  return VImage::black(width, height, VImage::option()->set("bands", 3))
      .new_from_image({double(colour >> 16 & 0xFF), double(colour >> 8 & 0xFF),
                       double(colour & 0xFF)})
      .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

VImage Quadrants(int width, int height, std::uint32_t topLeft, std::uint32_t topRight,
                 std::uint32_t bottomLeft, std::uint32_t bottomRight) {
  const int left = width / 2, top = height / 2;
  return Joined({Columns(top, {{left, topLeft}, {width - left, topRight}}),
                 Columns(height - top, {{left, bottomLeft}, {width - left, bottomRight}})},
                VIPS_DIRECTION_VERTICAL);
}

VImage Stripes(int width, const std::vector<std::pair<int, std::uint32_t>>& rows) {
  std::vector<VImage> parts;
  for (const auto& [height, colour] : rows) parts.push_back(Solid(width, height, colour));
  return Joined(parts, VIPS_DIRECTION_VERTICAL);
}

VImage Columns(int height, const std::vector<std::pair<int, std::uint32_t>>& columns) {
  std::vector<VImage> parts;
  for (const auto& [width, colour] : columns) parts.push_back(Solid(width, height, colour));
  return Joined(parts, VIPS_DIRECTION_HORIZONTAL);
}

std::vector<std::uint8_t> Encoded(const VImage& picture, const std::string& suffix) {
  VipsBlob* blob = nullptr;
  void* buffer = nullptr;
  std::size_t size = 0;
  if (suffix == ".bmp") {
    blob = picture.magicksave_buffer(VImage::option()->set("format", "bmp"));
  } else if (suffix == ".jpg") {
    // Fine quality and no chroma subsampling, so that solid regions keep their colours.
    blob = picture.jpegsave_buffer(
        VImage::option()->set("Q", 95)->set("subsample_mode", VIPS_FOREIGN_SUBSAMPLE_OFF));
  } else if (suffix == ".webp") {
    blob = picture.webpsave_buffer(VImage::option()->set("lossless", true));
  } else {
    picture.write_to_buffer(suffix.c_str(), &buffer, &size);
    std::vector<std::uint8_t> bytes(static_cast<std::uint8_t*>(buffer),
                                    static_cast<std::uint8_t*>(buffer) + size);
    g_free(buffer);
    return bytes;
  }
  const auto* data = static_cast<const std::uint8_t*>(VIPS_AREA(blob)->data);
  std::vector<std::uint8_t> bytes(data, data + VIPS_AREA(blob)->length);
  vips_area_unref(VIPS_AREA(blob));
  return bytes;
}

void Save(const VImage& picture, const std::string& name) {
  WriteBytes(name, Encoded(picture, std::filesystem::path(name).extension().string()));
}

void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << name;
}

std::vector<std::uint8_t> ReadBytes(const std::string& name) {
  std::string bytes = ReadWhole(name);
  return {bytes.begin(), bytes.end()};
}

std::set<std::string> FolderNames() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.insert(entry.path().filename().string());
  return names;
}

Outcome RunImport(const std::string& arguments) {
  std::string errors = (std::filesystem::temp_directory_path() / "dovra-import-err-XXXXXX").string();
  const int fd = mkstemp(errors.data());
  if (fd < 0) return {};
  ::close(fd);
  const std::string command =
      std::string(DOVRA_IMPORT_PROGRAM) + " " + arguments + " 2>" + errors;
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe != nullptr) {
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  run.err = ReadWhole(errors);
  std::filesystem::remove(errors);
  return run;
}

import::ImportOptions Options(import::Fit fit, int colours, import::Colour background) {
  import::ImportOptions options;
  options.fit = fit;
  options.colours = colours;
  options.background = background;
  return options;
}

void ImportTest::SetUpTestSuite() {
  ASSERT_TRUE(import::StartVips());
  std::string error;
  ASSERT_TRUE(engine::LoadSystemFont(&error)) << error;
}

void ImportTest::SetUp() { folder_ = std::make_unique<ScratchDir>(); }

void ImportTest::TearDown() {
  folder_.reset();
  headless::Reset();
}

import::ImportResult ImportTest::Import(const std::string& name, import::ImportOptions options,
                                        const std::string& as) {
  import::ImportRequest request;
  request.picture = name;
  request.options = options;
  request.name = as;
  return import::ImportPicture(request);
}

}  // namespace dovra::test
