// The show as a station plays it, on the memory display: every failure logged on standard
// error with its page, picture and reason; the idle reset closing the message boxes before
// it goes back to page 0; the title confirming itself; a script that can't be written read
// all the same. The test plays the SDL display's part for the idle reset with a clock of its
// own, as idle_reset_test.cpp does.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "display/memory/memory.h"
#include "hooks/platform_hooks.h"
#include "kiosk/failure_log.h"
#include "kiosk/idle_reset.h"
#include "shell/main_window.h"
#include "shell/title_dialog.h"
#include "show/load_script.h"
#include "show/pages.h"
#include "support/bmp_writer.h"
#include "support/headless_program.h"
#include "support/scratch_dir.h"
#include "support/stderr_capture.h"
#include "support/unwritable_file.h"
#include "user/window.h"

namespace dovra::test {
namespace {

using namespace std::chrono_literals;
using kiosk::IdleReset;

constexpr std::uint32_t kRed = 0xC02020, kBlue = 0x2040C0;

std::string SolidPicture(std::uint32_t colour) {
  BmpSpec spec;
  spec.width = 640;
  spec.height = 480;
  spec.bitCount = 24;
  spec.pixel = [colour](int, int) { return colour; };
  return MakeBmp(spec);
}

IdleReset::Clock::time_point At(std::chrono::milliseconds when) {
  return IdleReset::Clock::time_point{} + when;
}

class StationShowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    std::memset(pages, 0, sizeof pages);  // as a program starts: no page from another test
    kiosk::LogShowFailures();
    SetScriptOpenStyle(OF_READ);
    SetTitleConfirmsItself(TRUE);
  }
  void TearDown() override {
    SetFailureWitness(NULL);
    SetScriptOpenStyle(OF_READWRITE);
    SetTitleConfirmsItself(FALSE);
    HeadlessTest::TearDown();
  }

  void Then(memory::Step step) { memory::AddStep(std::move(step)); }
  int Run() { return WinMain(1, 0, const_cast<char*>(""), SW_SHOWNORMAL); }

  // What the kiosk display does when it wakes at `when` with nothing from the visitor.
  void WakeAt(std::chrono::milliseconds when) {
    Then([this, when] {
      for (const display::InputEvent& e : idle.TakeDue(At(when))) {
        if (e.kind == display::InputEvent::kKeyDown) memory::Key(e.vk);
      }
    });
  }

  void ExpectPageShown(short page, std::uint32_t colour) {
    Then([page, colour] {
      EXPECT_EQ(currentPage, page);
      EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
      EXPECT_EQ(user::ZOrder().size(), 1u);  // the show's window alone: no box, no title
      EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, colour));
    });
  }

  ScratchDir dir;
  IdleReset idle{2s};
};

// ---- The idle reset over message boxes ----------------------------------------------------

TEST_F(StationShowTest, IdleResetClosesTheBoxThenGoesToPageZero) {
  dir.Write("red.bmp", SolidPicture(kRed));
  dir.Write("dovra.ini", "page 0 red.bmp 0 0\npage 1 lighthouse.b 0 0\n");
  StderrCapture log;
  Then([this] {
    idle.Start(At(0ms));
    memory::Key(VK_F3);
  });
  Then([] {
    EXPECT_EQ(testing::OpenMessageBoxTexts(), std::vector<std::string>{"OpenFile() failed!"});
  });
  WakeAt(1999ms);
  Then([] {
    EXPECT_EQ(testing::OpenMessageBoxTexts(), std::vector<std::string>{"OpenFile() failed!"});
  });
  WakeAt(2000ms);
  ExpectPageShown(0, kRed);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(log.Text(), "dovra-kiosk: page 1: picture \"lighthouse.b\": OpenFile() failed!\n");
}

// A tap beside the first box can open a second with another text over it: both go.
TEST_F(StationShowTest, IdleResetClosesNestedBoxes) {
  dir.Write("red.bmp", SolidPicture(kRed));
  dir.Write("notes.bmp", "not a picture");
  dir.Write("dovra.ini",
            "page 0 red.bmp 0 0\n"
            "page 1 lighthouse.b 0 0  0 0 100 100 2\n"
            "page 2 notes.bmp 0 0\n");
  StderrCapture log;
  Then([this] {
    idle.Start(At(0ms));
    memory::Key(VK_F3);
  });
  Then([this] {
    idle.Saw(display::InputEvent{display::InputEvent::kMouseDown}, At(500ms));
    memory::Click(5, 5);
  });
  Then([] {
    EXPECT_EQ(testing::OpenMessageBoxTexts(),
              (std::vector<std::string>{"OpenFile() failed!", "File is not a DIB!"}));
  });
  WakeAt(2500ms);
  ExpectPageShown(0, kRed);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(log.Text(),
            "dovra-kiosk: page 1: picture \"lighthouse.b\": OpenFile() failed!\n"
            "dovra-kiosk: page 2: picture \"notes.bmp\": File is not a DIB!\n");
}

// ---- Failure lines ------------------------------------------------------------------------

struct Failing {
  const char* what;
  std::string script;  // none written when empty
  std::vector<std::pair<std::string, std::string>> files;
  std::string log;
};

TEST_F(StationShowTest, EveryFailureIsLoggedWithItsPagePictureAndReason) {
  const std::string red = SolidPicture(kRed);
  const Failing cases[] = {
      {"a missing picture",
       "page 0 lighthouse.b 0 0\n",
       {},
       "dovra-kiosk: page 0: picture \"lighthouse.b\": OpenFile() failed!\n"},
      {"a file that is no picture",
       "page 0 notes.bmp 0 0\n",
       {{"notes.bmp", "Lighthouse, 1872"}},
       "dovra-kiosk: page 0: picture \"notes.bmp\": File is not a DIB!\n"},
      {"a tab in the picture's name",
       "page 0 old\tmap.bmp 0 0\n",
       {},
       "dovra-kiosk: page 0: picture \"old\\x09map.bmp\": OpenFile() failed!\n"},
      {"an invalid command, told in place of the player's bare line",
       "page 0 red.bmp 0 0\r\n# the harbour\r\npage 1 red.bmp 0 0\r\n",
       {{"red.bmp", red}},
       "dovra-kiosk: script \"dovra.ini\": line 2: Invalid Command: #\n"},
      {"no script",
       "",
       {},
       "dovra-kiosk: script \"dovra.ini\": can't be opened for reading: the show has no pages\n"
       "dovra-kiosk: page 0: not defined in the script: OpenFile() failed!\n"},
  };
  for (const Failing& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir show;
    if (!c.script.empty()) show.Write("dovra.ini", c.script);
    for (const auto& [name, bytes] : c.files) show.Write(name, bytes);
    memory::Reset();
    std::memset(pages, 0, sizeof pages);
    StderrCapture log;
    Then([] { EXPECT_EQ(currentPage, 0); });
    Run();
    EXPECT_EQ(log.Text(), c.log);
    CloseEveryWindow();
  }
}

// A picture no memory block can hold is not drawn, with no box; the log still says why.
TEST_F(StationShowTest, APictureTooLargeForMemoryIsLoggedThoughNoBoxShows) {
  dir.Write("big.bmp", "BM");
  ASSERT_EQ(::truncate("big.bmp", 17'000'000), 0);
  dir.Write("dovra.ini", "page 0 big.bmp 0 0\n");
  StderrCapture log;
  Then([] {
    EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
    EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kLightGrey));
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(log.Text(),
            "dovra-kiosk: page 0: picture \"big.bmp\": no memory block for the whole file "
            "(16 MB - 64 KB at most)\n");
}

// ---- The title confirming itself ----------------------------------------------------------

TEST_F(StationShowTest, TheTitleConfirmsItselfAtStart) {
  dir.Write("red.bmp", SolidPicture(kRed));
  dir.Write("dovra.ini", "page 0 red.bmp 0 0\n");
  ExpectPageShown(0, kRed);
  EXPECT_EQ(Run(), 0);
}

// A hotspot that leads to the title reads the script again, as the title always does, and
// the show starts over at page 0 of the script as it is now.
TEST_F(StationShowTest, TheTitleConfirmsItselfAfterAHotspotLeadsThere) {
  dir.Write("red.bmp", SolidPicture(kRed));
  dir.Write("blue.bmp", SolidPicture(kBlue));
  dir.Write("dovra.ini", "page 0 red.bmp 0 0  0 0 640 480 -1\n");
  ExpectPageShown(0, kRed);
  Then([this] {
    dir.Write("dovra.ini", "page 0 blue.bmp 0 0\n");
    memory::Click(320, 240);
  });
  ExpectPageShown(0, kBlue);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(memory::BeepCount(), 1);
}

// The player's title waits for OK, with or without the kiosk's setting ever made.
TEST_F(StationShowTest, WithoutTheSettingTheTitleWaits) {
  SetTitleConfirmsItself(FALSE);
  dir.Write("red.bmp", SolidPicture(kRed));
  dir.Write("dovra.ini", "page 0 red.bmp 0 0\n");
  Then([] {
    EXPECT_LT(currentPage, 0);
    EXPECT_EQ(user::ZOrder().size(), 2u);  // the show's window and the title
    memory::Key(VK_RETURN);
  });
  ExpectPageShown(0, kRed);
  EXPECT_EQ(Run(), 0);
}

// ---- A script that can't be written -------------------------------------------------------

TEST_F(StationShowTest, AScriptThatCantBeWrittenIsReadForReadingOnly) {
  dir.Write("red.bmp", SolidPicture(kRed));
  dir.Write("dovra.ini", "page 0 red.bmp 0 0\n");
  UnwritableFile script("dovra.ini");
  if (!script.Holds()) GTEST_SKIP() << "this file system can't keep root from writing a file";
  StderrCapture log;
  ExpectPageShown(0, kRed);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(log.Text(), "");
}

// The player's rule, for contrast: the same script counts as missing.
TEST_F(StationShowTest, ThePlayersStyleCountsTheSameScriptAsMissing) {
  SetScriptOpenStyle(OF_READWRITE);
  dir.Write("red.bmp", SolidPicture(kRed));
  dir.Write("dovra.ini", "page 0 red.bmp 0 0\n");
  UnwritableFile script("dovra.ini");
  if (!script.Holds()) GTEST_SKIP() << "this file system can't keep root from writing a file";
  StderrCapture log;
  Then([] {
    EXPECT_EQ(testing::OpenMessageBoxTexts(), std::vector<std::string>{"OpenFile() failed!"});
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(log.Text(),
            "dovra-kiosk: script \"dovra.ini\": can't be opened for reading and writing: the "
            "show has no pages\n"
            "dovra-kiosk: page 0: not defined in the script: OpenFile() failed!\n");
}

}  // namespace
}  // namespace dovra::test
