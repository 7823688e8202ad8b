// dovra-kiosk started as a station's unit starts it, on SDL's window-less dummy video driver:
// the checker's errors and the show's failures in its log, READY=1 and the watchdog's pings
// on a stand-in for systemd's socket, and a clean end when systemd stops it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/notify_socket.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace dovra::test {
namespace {

using namespace std::chrono_literals;

// This environment without a display, on the dummy drivers, plus `extra`.
std::vector<std::string> StationEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> kept;
  for (char** variable = environ; *variable; ++variable) {
    const std::string entry = *variable;
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name.rfind("SDL_", 0) != 0 &&
        name != "NOTIFY_SOCKET" && name.rfind("WATCHDOG_", 0) != 0) {
      kept.push_back(entry);
    }
  }
  kept.push_back("SDL_VIDEODRIVER=dummy");
  kept.push_back("SDL_AUDIODRIVER=dummy");
  kept.insert(kept.end(), extra.begin(), extra.end());
  return kept;
}

// The kiosk running in the current folder, its standard error into the file "log".
class RunningKiosk {
 public:
  RunningKiosk(std::vector<std::string> arguments, const std::vector<std::string>& extra) {
    arguments.insert(arguments.begin(), DOVRA_KIOSK_PROGRAM);
    std::vector<char*> argv;
    for (std::string& word : arguments) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = StationEnvironment(extra);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "log", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~RunningKiosk() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }

  // Asks it to end as systemd does, with SIGTERM; its exit status, or -1.
  int Stop() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    const bool ended = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The notices up to and including the first `wanted` one, or all of them when it never
// comes (waiting at most `limit` for each).
std::vector<std::string> NoticesUntil(NotifySocket& socket, const std::string& wanted,
                                      std::chrono::milliseconds limit = 30s) {
  std::vector<std::string> notices;
  while (auto notice = socket.Next(limit)) {
    notices.push_back(*notice);
    if (*notice == wanted) break;
  }
  return notices;
}

// The parent named as the watchdog's process stands for the compositor a system unit
// starts the kiosk in.
TEST(KioskStation, StartsLogsNotifiesAndStops) {
  ScratchDir show;
  show.Write("dovra.ini", "page 0 lighthouse.b 0 0  0 0 100 100 1000\n");
  NotifySocket socket;
  RunningKiosk kiosk({"--skip-title", "--idle-reset", "120"},
                     {"NOTIFY_SOCKET=" + socket.path(), "WATCHDOG_USEC=200000",
                      "WATCHDOG_PID=" + std::to_string(::getpid())});
  ASSERT_TRUE(kiosk.started());
  std::vector<std::string> notices = NoticesUntil(socket, "READY=1");
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), "READY=1");
  for (int ping = 0; ping < 2; ++ping) {
    EXPECT_EQ(socket.Next(30s), std::optional<std::string>("WATCHDOG=1")) << "ping " << ping;
  }
  EXPECT_EQ(kiosk.Stop(), 0);
  // Nothing else was said before READY=1 but pings, and READY=1 was said once.
  while (auto notice = socket.Next(0ms)) notices.push_back(*notice);
  int ready = 0;
  for (const std::string& notice : notices) {
    ready += notice == "READY=1";
    EXPECT_TRUE(notice == "READY=1" || notice == "WATCHDOG=1") << notice;
  }
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(Read("log"),
            "dovra-kiosk: check: dovra.ini:1:8: error: picture \"lighthouse.b\" is not in the "
            "folder (nor under another case): the visitor gets \"OpenFile() failed!\" "
            "[picture-missing]\n"
            "dovra-kiosk: check: 1 error, 0 warnings, 0 notes\n"
            "dovra-kiosk: page 0: picture \"lighthouse.b\": OpenFile() failed!\n");
}

// Without systemd the kiosk plays the same, and ends the same.
TEST(KioskStation, RunsWithoutAServiceManager) {
  ScratchDir show;
  show.Write("dovra.ini", "page 0 lighthouse.b 0 0  0 0 100 100 1000\n");
  RunningKiosk kiosk({"--skip-title"}, {});
  ASSERT_TRUE(kiosk.started());
  // Its start is over once the failure of page 0 is logged.
  std::string log;
  for (int wait = 0; wait < 3000 && log.find("page 0") == std::string::npos; ++wait) {
    ::usleep(10000);
    log = Read("log");
  }
  EXPECT_EQ(kiosk.Stop(), 0);
  EXPECT_NE(Read("log").find("dovra-kiosk: page 0: picture \"lighthouse.b\": OpenFile() failed!\n"),
            std::string::npos);
}

}  // namespace
}  // namespace dovra::test
