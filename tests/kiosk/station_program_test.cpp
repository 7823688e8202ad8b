// dovra-kiosk started as a station's unit starts it, on SDL's window-less dummy video driver:
// the checker's errors and the show's failures in its log, READY=1 and the watchdog's pings
// on a stand-in for systemd's socket, and a clean end when systemd stops it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/notify_socket.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace dovra::test {
namespace {

using namespace std::chrono_literals;

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// This environment without a display, on the dummy drivers, plus `extra`.
std::vector<std::string> StationEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> kept;
  for (char** variable = environ; *variable; ++variable) {
    const std::string entry = *variable;
    const std::string name = NameOf(entry);
    const bool replaced = std::any_of(extra.begin(), extra.end(),
                                      [&](const std::string& e) { return NameOf(e) == name; });
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name.rfind("SDL_", 0) != 0 &&
        name != "NOTIFY_SOCKET" && name.rfind("WATCHDOG_", 0) != 0 && !replaced) {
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
  pid_t pid() const { return pid_; }

  // Waits for it to end by itself; its wait status, or -1.
  int Wait() {
    int status = 0;
    const bool ended = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return ended ? status : -1;
  }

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

// The show the station tests play, whose one page's picture is misspelt, and what the
// kiosk logs of it: the check at start, then the failure of page 0.
constexpr const char* kMissingPictureShow = "page 0 lighthouse.b 0 0  0 0 100 100 1000\n";
constexpr const char* kMissingPictureLog =
    "dovra-kiosk: check: dovra.ini:1:8: error: picture \"lighthouse.b\" is not in the "
    "folder (nor under another case): the visitor gets \"OpenFile() failed!\" "
    "[picture-missing]\n"
    "dovra-kiosk: check: 1 error, 0 warnings, 0 notes\n"
    "dovra-kiosk: page 0: picture \"lighthouse.b\": OpenFile() failed!\n";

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
  show.Write("dovra.ini", kMissingPictureShow);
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
  EXPECT_EQ(Read("log"), kMissingPictureLog);
}

// Without systemd the kiosk plays the same, and ends the same.
TEST(KioskStation, RunsWithoutAServiceManager) {
  ScratchDir show;
  show.Write("dovra.ini", kMissingPictureShow);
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

// A stand-in for cage: runs the command after "--" as its child until it ends, and ends it
// and itself, with status 0, when asked to stop.
void WriteCompositor(const ScratchDir& dir) {
  dir.Write("compositor",
            "#!/bin/sh\n"
            "[ \"$1\" = -- ] && shift\n"
            "\"$@\" & child=$!\n"
            "trap 'kill -TERM $child; wait $child; exit 0' TERM\n"
            "wait $child\n");
  ::chmod((dir.path() + "/compositor").c_str(), 0755);
}

// The one child of process `parent`, or 0 while it has none.
pid_t ChildOf(pid_t parent) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (name) state ppid: the name may hold spaces, so the fields count from its ')'.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state;
    pid_t ppid = 0;
    if (rest >> state >> ppid && ppid == parent) return std::stoi(entry.path().filename());
  }
  return 0;
}

// The kiosk the compositor started, once it is there.
pid_t InnerKiosk(pid_t outer) {
  for (int wait = 0; wait < 3000; ++wait) {
    const pid_t compositor = ChildOf(outer);
    if (const pid_t inner = compositor ? ChildOf(compositor) : 0) return inner;
    ::usleep(10000);
  }
  return 0;
}

// Whether process `pid` is gone (or a zombie nobody has reaped yet), waiting up to 10 s.
bool Gone(pid_t pid) {
  for (int wait = 0; wait < 1000; ++wait) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.substr(line.rfind(')') + 2, 1) == "Z") return true;
    ::usleep(10000);
  }
  return false;
}

bool FolderHolds(const std::string& folder, const std::string& prefix) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// As the system unit starts it: the kiosk outside the compositor is the process systemd
// watches, and every notice must come from it, though the show plays inside.
class KioskInCompositor : public ::testing::Test {
 protected:
  void SetUp() override {
    show_.Write("dovra.ini", kMissingPictureShow);
    WriteCompositor(show_);
    // The watchdog's abort reaches the inner kiosk, which would leave a core here.
    ::getrlimit(RLIMIT_CORE, &core_);
    const rlimit none{0, core_.rlim_max};
    ::setrlimit(RLIMIT_CORE, &none);
    kiosk_.emplace(std::vector<std::string>{"--compositor", "./compositor", "--skip-title"},
                   std::vector<std::string>{"NOTIFY_SOCKET=" + socket_.path(),
                                            "WATCHDOG_USEC=200000",
                                            "WATCHDOG_PID=" + std::to_string(::getpid()),
                                            "XDG_RUNTIME_DIR=" + show_.path()});
    ASSERT_TRUE(kiosk_->started());
  }
  void TearDown() override { ::setrlimit(RLIMIT_CORE, &core_); }

  // The notices until `wanted`, failing for any not sent by the outer kiosk.
  void ExpectFromOuter(const std::string& wanted) {
    const std::vector<std::string> notices = NoticesUntil(socket_, wanted);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), wanted);
    EXPECT_EQ(socket_.lastSender(), kiosk_->pid()) << wanted;
  }

  ScratchDir show_;
  NotifySocket socket_;
  rlimit core_{};
  std::optional<RunningKiosk> kiosk_;
};

TEST_F(KioskInCompositor, PassesOnTheInnerKiosksNoticesUntilItHangs) {
  ExpectFromOuter("READY=1");
  ExpectFromOuter("WATCHDOG=1");
  ExpectFromOuter("WATCHDOG=1");
  EXPECT_TRUE(FolderHolds(show_.path(), "dovra-kiosk."));

  // A hang: pings every 100 ms stop, and come again once it is over.
  const pid_t inner = InnerKiosk(kiosk_->pid());
  ASSERT_GT(inner, 0);
  ::kill(inner, SIGSTOP);
  ::usleep(200000);
  while (socket_.Next(0ms)) {
  }
  EXPECT_EQ(socket_.Next(1000ms), std::nullopt) << "a ping while the kiosk inside was stopped";
  ::kill(inner, SIGCONT);
  ExpectFromOuter("WATCHDOG=1");

  EXPECT_EQ(kiosk_->Stop(), 0);
  EXPECT_TRUE(Gone(inner));
  EXPECT_FALSE(FolderHolds(show_.path(), "dovra-kiosk.")) << "the notices' folder was left";
  // The check and the failure are logged once, by the kiosk that plays the show.
  EXPECT_EQ(Read("log"), kMissingPictureLog);
}

// systemd's watchdog aborts the process it watches; the kiosk that hung is inside.
TEST_F(KioskInCompositor, TheWatchdogsAbortEndsTheKioskInside) {
  ExpectFromOuter("READY=1");
  const pid_t inner = InnerKiosk(kiosk_->pid());
  ASSERT_GT(inner, 0);
  ::kill(kiosk_->pid(), SIGABRT);
  EXPECT_NE(kiosk_->Wait(), -1);
  EXPECT_TRUE(Gone(inner));
  EXPECT_FALSE(FolderHolds(show_.path(), "dovra-kiosk."));
}

}  // namespace
}  // namespace dovra::test
