// The headless fixture and the screen queries its tests share.
#include "support/headless_program.h"

#include <sstream>

#include "engine/font.h"
#include "png/png_file.h"
#include "support/pictures.h"
#include "user/queue.h"
#include "user/screen.h"
#include "user/window.h"

namespace dovra::test {

void HeadlessTest::SetUp() {
  std::string error;
  ASSERT_TRUE(engine::LoadSystemFont(&error)) << error;
  memory::Reset();
}

void HeadlessTest::TearDown() {
  if (HasFailure()) SaveFailedScreen();
  CloseEveryWindow();
  memory::Reset();
}

int CloseEveryWindow() {
  // Closing a window may post (a WM_DESTROY's quit, a focus change): the queue goes last.
  const std::vector<HWND> left(user::ZOrder());
  int closed = 0;
  for (HWND hwnd : left) closed += DestroyWindow(hwnd) ? 1 : 0;
  user::ClearQueue();
  return closed;
}

void HeadlessTest::SaveFailedScreen() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".screen";
  for (char& c : name) c = (c == '/') ? '_' : c;
  const std::string path = FailurePicturePath(name);
  if (WritePng(ComposedScreen(), path)) std::printf("screen written to %s\n", path.c_str());
}

engine::Surface ComposedScreen() {
  return user::ComposeScreen();
}

std::uint32_t ScreenPixel(int x, int y) {
  return ComposedScreen().at(x, y);
}

::testing::AssertionResult ScreenAreaIs(int left, int top, int right, int bottom,
                                        std::uint32_t colour) {
  engine::Surface screen = ComposedScreen();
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
