#include "support/pictures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "png/png_file.h"

namespace dovra::test {
namespace {

std::string CurrentTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "picture";
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return worst;
}

// "x,y: actual 0x.. expected 0x.." for the first few differing pixels, and their count.
std::string DescribeDifferences(const engine::Surface& actual, const engine::Surface& expected,
                                int tolerance) {
  std::ostringstream text;
  int count = 0;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (ChannelDistance(actual.at(x, y), expected.at(x, y)) <= tolerance) continue;
      if (count++ < 5)
        text << "\n  (" << x << "," << y << "): actual 0x" << std::hex << actual.at(x, y)
             << " expected 0x" << expected.at(x, y) << std::dec;
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ by more than " + std::to_string(tolerance) +
         text.str();
}

}  // namespace

std::string FailurePicturePath(const std::string& name) {
  std::filesystem::path folder = DOVRA_FAILURE_DIR;
  std::error_code ignored;  // a folder that can't be made shows up as a picture not written
  std::filesystem::create_directories(folder, ignored);
  return (folder / (name + ".png")).string();
}

bool LoadFileBytes(const std::string& path, std::vector<std::uint8_t>* out) {
  out->clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

::testing::AssertionResult SurfacesMatch(const engine::Surface& actual,
                                         const engine::Surface& expected, int tolerance,
                                         std::string name) {
  std::string problem;
  if (actual.width != expected.width || actual.height != expected.height) {
    problem = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
              ", expected " + std::to_string(expected.width) + "x" +
              std::to_string(expected.height);
  } else {
    problem = DescribeDifferences(actual, expected, tolerance);
  }
  if (problem.empty()) return ::testing::AssertionSuccess();
  if (name.empty()) name = CurrentTestName();
  const std::string actualPath = FailurePicturePath(name + ".actual");
  const std::string expectedPath = FailurePicturePath(name + ".expected");
  WritePng(actual, actualPath);
  WritePng(expected, expectedPath);
  return ::testing::AssertionFailure()
         << problem << "\n  pictures: " << actualPath << ", " << expectedPath;
}

}  // namespace dovra::test
