// The kiosk's check of its show at start: the real dovra-check run on a show folder, its
// errors and summary kept for the log; where it is looked for; and the kiosk playing on when
// there is no checker, when it can't run and when it hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "kiosk/show_check.h"
#include "support/scratch_dir.h"
#include "support/unwritable_file.h"

namespace dovra::kiosk {
namespace {

using namespace std::chrono_literals;
using test::ScratchDir;
using test::UnwritableFile;

// Writes an executable shell script called `name` into the current folder.
void WriteProgram(const ScratchDir& dir, const std::string& name, const std::string& body) {
  dir.Write(name, "#!/bin/sh\n" + body);
  ASSERT_EQ(::chmod(name.c_str(), 0755), 0);
}

TEST(ShowCheck, KeepsTheCheckersErrorsAndSummary) {
  ScratchDir show;
  show.Write("dovra.ini", "page 0 lighthouse.b 0 0  0 0 100 100 0\n# the harbour\n");
  const ShowCheck check = RunShowCheck(DOVRA_CHECK_PROGRAM, 30s);
  ASSERT_EQ(check.outcome, ShowCheck::kChecked) << check.failure;
  EXPECT_EQ(check.errors,
            (std::vector<std::string>{
                "dovra.ini:1:8: error: picture \"lighthouse.b\" is not in the folder (nor under "
                "another case): the visitor gets \"OpenFile() failed!\" [picture-missing]",
                "dovra.ini:2:1: error: \"#\" is not a command: the player stops reading here "
                "and never reads the lines after it (a script has no comments); remove the "
                "line [invalid-command]"}));
  EXPECT_EQ(check.summary, "2 errors, 0 warnings, 1 note");
  EXPECT_EQ(CheckLogLines(check),
            (std::vector<std::string>{"check: " + check.errors[0], "check: " + check.errors[1],
                                      "check: 2 errors, 0 warnings, 1 note"}));
}

// The checker reads the script as the kiosk does, so a read-only script is checked.
TEST(ShowCheck, AReadOnlyScriptIsCheckedAsTheKioskReadsIt) {
  ScratchDir show;
  show.Write("dovra.ini", "page 0 gone.bmp 0 0  0 0 100 100 1000\n");
  UnwritableFile script("dovra.ini");
  if (!script.Holds()) GTEST_SKIP() << "this file system can't keep root from writing a file";
  const ShowCheck check = RunShowCheck(DOVRA_CHECK_PROGRAM, 30s);
  ASSERT_EQ(check.outcome, ShowCheck::kChecked) << check.failure;
  EXPECT_EQ(check.errors,
            std::vector<std::string>{
                "dovra.ini:1:8: error: picture \"gone.bmp\" is not in the folder (nor under "
                "another case): the visitor gets \"OpenFile() failed!\" [picture-missing]"});
}

TEST(ShowCheck, ACleanShowLogsItsSummaryAlone) {
  ScratchDir show;
  WriteProgram(show, "checker", "echo 'dovra.ini:1:1: note: a note [title-target]'\n"
                                "echo '0 errors, 0 warnings, 1 note'\n");
  const ShowCheck check = RunShowCheck("./checker", 30s);
  EXPECT_EQ(CheckLogLines(check), std::vector<std::string>{"check: 0 errors, 0 warnings, 1 note"});
}

TEST(ShowCheck, NoCheckerIsSaidAndNothingRuns) {
  const ShowCheck check = RunShowCheck("", 30s);
  EXPECT_EQ(check.outcome, ShowCheck::kNoChecker);
  EXPECT_EQ(CheckLogLines(check), std::vector<std::string>{
                                      "check: dovra-check is not installed, so the show was "
                                      "not checked"});
}

struct Broken {
  const char* what;
  std::string body;  // of the checker's script
  std::string line;  // what the kiosk logs
};

TEST(ShowCheck, ACheckerThatFailsOrHangsIsLoggedAndLeftBehind) {
  const Broken cases[] = {
      {"a checker that can't run",
       "echo \"dovra-check: unrecognized option '--kiosk'\" >&2\nexit 2\n",
       "check: the show was not checked: dovra-check ended with status 2: dovra-check: "
       "unrecognized option '--kiosk'"},
      {"a checker that dies", "kill -9 $$\n",
       "check: the show was not checked: dovra-check was ended by signal 9"},
      {"a checker whose output is cut short", "echo 'dovra.ini:1:1: error: cut'\nexit 1\n",
       "check: the show was not checked: dovra-check ended with status 1: dovra.ini:1:1: "
       "error: cut"},
      {"a checker that hangs", "exec sleep 600\n",
       "check: the show was not checked: dovra-check took longer than 200 ms and was "
       "stopped"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir show;
    WriteProgram(show, "checker", c.body);
    const ShowCheck check = RunShowCheck("./checker", 200ms);
    EXPECT_EQ(check.outcome, ShowCheck::kFailed);
    EXPECT_EQ(CheckLogLines(check), std::vector<std::string>{c.line});
  }
}

TEST(ShowCheck, IsFoundBesideTheProgramElseOnAbsoluteFoldersOfPath) {
  ScratchDir root;
  ASSERT_EQ(::mkdir("bin", 0755), 0);
  ASSERT_EQ(::mkdir("path", 0755), 0);
  ASSERT_EQ(::mkdir("show", 0755), 0);
  WriteProgram(root, "path/dovra-check", "exit 0\n");
  WriteProgram(root, "show/dovra-check", "exit 0\n");
  root.Write("bin/dovra-kiosk", "");
  const std::string here = root.path();
  const std::string path = here + "/path";
  // Nothing beside the program yet: PATH's absolute folders, never a relative one.
  EXPECT_EQ(FindChecker(here + "/bin/dovra-kiosk", ("show:" + path).c_str()),
            path + "/dovra-check");
  EXPECT_EQ(FindChecker(here + "/bin/dovra-kiosk", "show::."), "");
  EXPECT_EQ(FindChecker(here + "/bin/dovra-kiosk", nullptr), "");
  // A file that can't be run is not a checker.
  root.Write("bin/dovra-check", "#!/bin/sh\n");
  EXPECT_EQ(FindChecker(here + "/bin/dovra-kiosk", path.c_str()), path + "/dovra-check");
  ASSERT_EQ(::chmod("bin/dovra-check", 0755), 0);
  EXPECT_EQ(FindChecker(here + "/bin/dovra-kiosk", path.c_str()), here + "/bin/dovra-check");
}

}  // namespace
}  // namespace dovra::kiosk
