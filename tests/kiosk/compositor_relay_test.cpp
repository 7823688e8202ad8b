// What the kiosk outside the compositor passes on to systemd of the inner kiosk's notices:
// the notices a show sends, never one that would change the unit itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiosk/compositor_relay.h"

namespace dovra::kiosk {
namespace {

TEST(CompositorRelay, PassesOnTheShowsNoticesAlone) {
  const struct {
    std::string notice;
    std::string passed;
  } cases[] = {
      {"READY=1", "READY=1"},
      {"WATCHDOG=1", "WATCHDOG=1"},
      {"STOPPING=1", "STOPPING=1"},
      {"STATUS=page 3", "STATUS=page 3"},
      {"READY=1\nSTATUS=playing", "READY=1\nSTATUS=playing"},
      {"READY=1\nMAINPID=1", "READY=1"},
      {"MAINPID=4242", ""},
      {"WATCHDOG_USEC=1", ""},
      {"WATCHDOG=trigger", ""},
      {"FDSTORE=1\nFDNAME=x", ""},
      {"EXTEND_TIMEOUT_USEC=999999999", ""},
      {"READY=10", ""},
      {"ready=1", ""},
      {"", ""},
      {"\n\nWATCHDOG=1\n", "WATCHDOG=1"},
      {std::string("READY=1\0MAINPID=1", 17), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ForwardedNotice(c.notice), c.passed) << ::testing::PrintToString(c.notice);
  }
}

// The compositor's own options are its words, never a shell's: nothing in them is expanded.
TEST(CompositorRelay, StartsTheKioskAfterTheCompositorsWords) {
  using Words = std::vector<std::string>;
  const struct {
    std::string compositor;
    Words command;
  } cases[] = {
      {"cage", {"cage", "--", "/usr/bin/dovra-kiosk", "--skip-title"}},
      {"cage -s", {"cage", "-s", "--", "/usr/bin/dovra-kiosk", "--skip-title"}},
      {" /usr/bin/cage\t-d  -s ", {"/usr/bin/cage", "-d", "-s", "--", "/usr/bin/dovra-kiosk",
                                   "--skip-title"}},
      {"cage $(reboot);x", {"cage", "$(reboot);x", "--", "/usr/bin/dovra-kiosk", "--skip-title"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompositorCommand(c.compositor, "/usr/bin/dovra-kiosk", {"--skip-title"}), c.command)
        << c.compositor;
  }
}

}  // namespace
}  // namespace dovra::kiosk
