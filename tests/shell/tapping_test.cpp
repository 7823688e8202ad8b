// A visitor tapping a page whose picture fails: the show's one message box for the failure,
// however many taps land beside it while it is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/memory/memory.h"
#include "shell/main_window.h"
#include "show/pages.h"
#include "support/headless_program.h"
#include "support/scratch_dir.h"
#include "hooks/platform_hooks.h"

namespace dovra::test {
namespace {

constexpr int kTaps = 600;

class TappingTest : public HeadlessTest {
 protected:
  void Then(memory::Step step) { memory::AddStep(std::move(step)); }
  void StartShow() {
    Then([] { memory::Key(VK_RETURN); });
  }
  int Run() { return WinMain(1, 0, const_cast<char*>(""), SW_SHOWNORMAL); }

  ScratchDir dir;
};

// Taps at the window's corner, clear of the centred box, each as a step of its own: the show
// is idle between two, so that each tap brings its own paint, as a visitor's taps do.
void Tap(int times) {
  for (int i = 0; i < times; i++) memory::AddStep([] { memory::Click(5, 5); });
}

TEST_F(TappingTest, TapsOnABrokenPageOpenOneBoxAndOneOkClearsIt) {
  const std::vector<std::string> oneBox = {"OpenFile() failed!"};
  dir.Write("dovra.ini", "page 0 gone.bmp 0 0 0 0 640 480 0\n");
  StartShow();
  Then([&] { EXPECT_EQ(testing::OpenMessageBoxTexts(), oneBox); });
  Tap(kTaps);
  Then([&] {
    EXPECT_EQ(memory::BeepCount(), kTaps);  // every tap was taken and led to the page
    EXPECT_EQ(testing::OpenMessageBoxTexts(), oneBox);
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 100, kLightGrey));
    memory::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kLightGrey));
  });
  EXPECT_EQ(Run(), 0);
}

// A different failure may still show its own box over the first; the taps after it bring
// neither text a second time.
TEST_F(TappingTest, ADifferentFailureShowsItsOwnBoxOnce) {
  dir.Write("dovra.ini",
            "page 0 gone.bmp 0 0 0 0 640 240 1\n"
            "page 1 short.bmp 0 0 0 0 640 480 0\n");
  dir.Write("short.bmp", "BM");
  StartShow();
  Tap(3);  // to page 1, then to page 0 and back
  Then([] {
    EXPECT_EQ(testing::OpenMessageBoxTexts(),
              (std::vector<std::string>{"OpenFile() failed!", "File is not a DIB!"}));
    memory::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_EQ(testing::OpenMessageBoxTexts(), std::vector<std::string>{"OpenFile() failed!"});
    memory::Key(VK_RETURN);
  });
  Then([] { EXPECT_TRUE(testing::OpenMessageBoxTexts().empty()); });
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace dovra::test
