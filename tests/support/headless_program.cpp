#include "support/headless_program.h"

#include <sstream>

#include "engine/font.h"
#include "engine/png.h"

namespace dovra::test {

void HeadlessTest::SetUp() {
  std::string error;
  ASSERT_TRUE(engine::LoadSystemFont(&error)) << error;
  headless::Reset();
}

void HeadlessTest::TearDown() {
  if (!HasFailure()) return;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string path = std::string(info->test_suite_name()) + "." + info->name() + ".screen.png";
  for (char& c : path) c = (c == '/') ? '_' : c;
  if (headless::SaveScreenPng(path)) std::printf("screen written to %s\n", path.c_str());
}

std::uint32_t ScreenPixel(int x, int y) {
  return headless::Screen().at(x, y);
}

::testing::AssertionResult ScreenAreaIs(int left, int top, int right, int bottom,
                                        std::uint32_t colour) {
  engine::Surface screen = headless::Screen();
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (screen.at(x, y) != colour) {
        std::ostringstream out;
        out << "pixel (" << x << ", " << y << ") is 0x" << std::hex << screen.at(x, y)
            << ", expected 0x" << colour;
        return ::testing::AssertionFailure() << out.str();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace dovra::test
