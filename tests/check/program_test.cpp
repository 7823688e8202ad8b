// dovra-check as a program: its options, its exit status, its output, and the bundled demo,
// which must check clean.
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "check_fixture.h"

namespace dovra::test {
namespace {

struct Outcome {
  int status;
  std::string out;
};

Outcome RunChecker(const std::string& arguments) {
  std::string command = std::string(DOVRA_CHECK_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Outcome run{-1, ""};
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    run.out.append(buffer.data(), n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ProgramTest, DemoChecksCleanEvenWhenStrict) {
  Outcome run = RunChecker("--strict " DOVRA_SOURCE_DIR "/examples/demo");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("\n0 errors, 0 warnings, "), std::string::npos) << run.out;
}

TEST(ProgramTest, OptionsAndExitStatus) {
  EXPECT_EQ(RunChecker("--version").out, "dovra-check " DOVRA_VERSION "\n");
  Outcome help = RunChecker("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--map FILE"), std::string::npos);
  EXPECT_EQ(RunChecker("--no-such-option").status, 2);
  EXPECT_EQ(RunChecker("/no/such/folder").status, 2);
  EXPECT_EQ(RunChecker("a b").status, 2);
  EXPECT_EQ(RunChecker("--map show.gif .").status, 2);
}

TEST(ProgramTest, FindingsInTheFormCompilersUse) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  folder.Write("dovra.ini", "page 0 a.bmp 0 0 0 0 100 100 0 540 380 639 480 1000\tx\nshow\n");
  Outcome run = RunChecker(".");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("dovra.ini:2:1: error: \"show\" is not a command"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("dovra.ini:1:52: warning: a tab"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1),
            "1 error, 2 warnings, 0 notes\n");
  Outcome json = RunChecker("--json .");
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("{\"file\": \"dovra.ini\", \"line\": 2, \"column\": 1, \"level\": "
                          "\"error\", \"kind\": \"invalid-command\""),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"errors\": 1, \"warnings\": 2, \"notes\": 0}"), std::string::npos);
}

TEST(ProgramTest, StrictFailsOnWarnings) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  folder.Write("dovra.ini", "page 0 a.bmp 0 0 0 0 100 100 0 540 380 639 480 1000\npage 0 a.bmp\n");
  EXPECT_EQ(RunChecker(".").status, 0);
  EXPECT_EQ(RunChecker("--strict .").status, 1);
}

}  // namespace
}  // namespace dovra::test
