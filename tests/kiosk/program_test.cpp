// dovra-kiosk as a program: the exit status and the messages of its command line. Each run
// has no display to open, so a wrong option taken for a good one shows as status 1 (no
// display) instead of 2, and never as a show left running.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

extern char** environ;

namespace dovra::test {
namespace {

struct Outcome {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string out, err;
};

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The environment without the variables that name a display.
std::vector<std::string> NoDisplayEnvironment() {
  std::vector<std::string> kept;
  for (char** variable = environ; *variable; ++variable) {
    const std::string entry = *variable;
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER") {
      kept.push_back(entry);
    }
  }
  return kept;
}

Outcome RunKiosk(std::vector<std::string> arguments) {
  ScratchDir dir;
  arguments.insert(arguments.begin(), DOVRA_KIOSK_PROGRAM);
  std::vector<char*> argv;
  for (std::string& word : arguments) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = NoDisplayEnvironment();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, "err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  Outcome run;
  if (spawned != 0) {
    run.err = std::string("cannot start the kiosk: ") + std::strerror(spawned);
    return run;
  }
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = Read("out");
  run.err = Read("err");
  return run;
}

struct Wrong {
  std::vector<std::string> arguments;
  std::string message;
};

TEST(KioskProgram, WrongOptionsExitWithStatus2) {
  const Wrong cases[] = {
      {{"--idle-reset", "2s"}, "--idle-reset takes whole seconds from 0 to 86400, not '2s'"},
      {{"--idle-reset"}, "--idle-reset needs a value"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"show"}, "unexpected argument 'show'"}};
  for (const Wrong& c : cases) {
    const Outcome run = RunKiosk(c.arguments);
    const std::string line = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(run.status, 2) << line << ": " << run.err;
    EXPECT_EQ(run.err, "dovra-kiosk: " + c.message + "\nTry 'dovra-kiosk --help'.\n") << line;
    EXPECT_EQ(run.out, "") << line;
  }
}

TEST(KioskProgram, HelpAndVersionExitWithStatus0) {
  const Outcome help = RunKiosk({"--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out.rfind(
                "Usage: dovra-kiosk [--idle-reset SECONDS] [--skip-title] [--scale MODE]\n", 0),
            0u)
      << help.out;
  const Outcome version = RunKiosk({"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, "dovra-kiosk " DOVRA_VERSION "\n");
}

// Good options go on to the display, which is not there: status 1, said on one line, the
// last, after the check of the show (which has no script here).
TEST(KioskProgram, NoDisplayExitsWithStatus1) {
  const Outcome run = RunKiosk({"--idle-reset", "30"});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::size_t last = run.err.rfind('\n', run.err.size() - 2) + 1;
  EXPECT_EQ(run.err.compare(last, 34, "dovra-kiosk: cannot open a display"), 0) << run.err;
}

}  // namespace
}  // namespace dovra::test
