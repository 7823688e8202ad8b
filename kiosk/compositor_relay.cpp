// The relay: a private socket the inner kiosk finds as its NOTIFY_SOCKET, the compositor as
// this process's child, and one poll over that socket and the signals that concern them.
#include "compositor_relay.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

namespace dovra::kiosk {
namespace {

// How long a process asked to end is given before it is asked more firmly: the compositor
// once the kiosk inside it was stopped, the inner kiosk once its compositor has ended.
constexpr std::chrono::milliseconds kGrace{5000};

bool Forwarded(std::string_view line) {
  return line == "READY=1" || line == "STOPPING=1" || line == "WATCHDOG=1" ||
         line.substr(0, 7) == "STATUS=";
}

// The inner kiosk is not this process's child: a pidfd names it for good, where its number
// could be another process's by the time a signal is sent.
int OpenPidfd(pid_t pid) { return int(::syscall(SYS_pidfd_open, pid, 0)); }
void SignalPidfd(int pidfd, int signal) {
  ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0);
}

bool Report(const char* what, const std::string& where) {
  std::fprintf(stderr, "dovra-kiosk: %s %s: %s\n", what, where.c_str(), std::strerror(errno));
  return false;
}

std::string ThisProgram() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || std::size_t(length) >= sizeof path) return "dovra-kiosk";
  return std::string(path, std::size_t(length));
}

class Relay {
 public:
  ~Relay();
  bool OpenSocket();
  bool BlockSignals();
  bool Start(const std::vector<std::string>& command);
  // Relays until the compositor ends; its wait status.
  int Wait();
  // An inner kiosk the compositor left behind is ended, so the next start finds the screen free.
  void EndKiosk();

 private:
  void Receive();
  void Adopt(pid_t sender);
  void Stop(int signal);
  void Press();
  int MillisecondsUntilPress() const;

  std::string dir_, path_;
  int socket_ = -1, signals_ = -1, kiosk_ = -1;
  pid_t compositor_ = -1;
  // Once stopping, when the compositor is asked (more firmly) to end.
  std::optional<std::chrono::steady_clock::time_point> pressAt_;
  int pressed_ = 0;  // how firmly it has been asked: 0, SIGTERM, SIGKILL
  sigset_t oldMask_{};
  bool blocked_ = false;
};

Relay::~Relay() {
  for (int fd : {socket_, signals_, kiosk_}) {
    if (fd >= 0) ::close(fd);
  }
  if (!path_.empty()) ::unlink(path_.c_str());
  if (!dir_.empty()) ::rmdir(dir_.c_str());
  if (blocked_) ::sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
}

// In a folder of its own that only this user may enter, so no one else can speak for the
// kiosk; in the runtime folder a login session gives the user, which the unit may write.
bool Relay::OpenSocket() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = std::string(runtime && runtime[0] == '/' ? runtime : "/tmp");
  folder += "/dovra-kiosk.XXXXXX";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (folder.size() + sizeof "/notify" > sizeof address.sun_path) {
    folder = "/tmp/dovra-kiosk.XXXXXX";
  }
  if (!::mkdtemp(folder.data())) return Report("cannot make a folder like", folder);
  dir_ = folder;
  path_ = dir_ + "/notify";
  std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
  const int on = 1;
  socket_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
      ::setsockopt(socket_, SOL_SOCKET, SO_PASSCRED, &on, sizeof on)) {
    return Report("cannot listen for the kiosk's notices at", path_);
  }
  return true;
}

// Signals are read in turn with the notices, so none is handled halfway through another.
bool Relay::BlockSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGABRT}) sigaddset(&set, signal);
  if (::sigprocmask(SIG_BLOCK, &set, &oldMask_) != 0) return Report("cannot block", "signals");
  blocked_ = true;
  signals_ = ::signalfd(-1, &set, SFD_CLOEXEC);
  return signals_ >= 0 || Report("cannot read", "signals");
}

bool Relay::Start(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  compositor_ = ::fork();
  if (compositor_ < 0) return Report("cannot start", command[0]);
  if (compositor_ > 0) return true;
  ::sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
  // A compositor outliving this process would hold the screen from the next start.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(1);
  if (path_.empty()) {
    ::unsetenv("NOTIFY_SOCKET");
  } else {
    ::setenv("NOTIFY_SOCKET", path_.c_str(), 1);
  }
  // Feeding the watchdog is the inner kiosk's job, whichever process systemd named.
  ::unsetenv("WATCHDOG_PID");
  ::execvp(argv[0], argv.data());
  Report("cannot start", command[0]);
  ::_exit(127);
}

int Relay::Wait() {
  int status = 0;
  for (;;) {
    pollfd ready[2] = {{signals_, POLLIN, 0}, {socket_, POLLIN, 0}};
    const int polled = ::poll(ready, 2, MillisecondsUntilPress());
    if (polled < 0 && errno != EINTR) {
      Report("cannot wait for", "the compositor");
      ::kill(compositor_, SIGKILL);
      ::waitpid(compositor_, &status, 0);
      return status;
    }
    if (polled == 0) Press();
    if (polled <= 0) continue;
    if (ready[1].revents & POLLIN) Receive();
    signalfd_siginfo info{};
    if (!(ready[0].revents & POLLIN) || ::read(signals_, &info, sizeof info) != sizeof info) {
      continue;
    }
    if (info.ssi_signo != SIGCHLD) {
      Stop(int(info.ssi_signo));
    } else if (::waitpid(compositor_, &status, WNOHANG) == compositor_) {
      return status;
    }
  }
}

void Relay::Receive() {
  for (;;) {
    char text[4096];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(8 * sizeof(int))];
    iovec piece{text, sizeof text};
    msghdr message{};
    message.msg_iov = &piece;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(socket_, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (got < 0) return;
    const ucred* sender = nullptr;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level != SOL_SOCKET) continue;
      if (c->cmsg_type == SCM_CREDENTIALS) sender = reinterpret_cast<const ucred*>(CMSG_DATA(c));
      if (c->cmsg_type != SCM_RIGHTS) continue;  // descriptors are never passed on
      const int* fds = reinterpret_cast<const int*>(CMSG_DATA(c));
      for (std::size_t i = 0; i < (c->cmsg_len - CMSG_LEN(0)) / sizeof(int); ++i) ::close(fds[i]);
    }
    if (!sender || sender->uid != ::geteuid()) continue;
    Adopt(sender->pid);
    const std::string notice = ForwardedNotice(std::string_view(text, std::size_t(got)));
    if (!notice.empty()) sd_notify(0, notice.c_str());
  }
}

void Relay::Adopt(pid_t sender) {
  if (kiosk_ < 0 && sender > 0 && sender != ::getpid()) kiosk_ = OpenPidfd(sender);
}

// systemd's stop (SIGTERM) or its watchdog's abort (SIGABRT) goes to the kiosk inside, so a
// hung one leaves the core it would leave as the main process. cage ends by itself once its
// one program has ended (and may trip over a SIGTERM that comes meanwhile), so it is only
// asked if that does not happen, or when there is no kiosk inside yet.
void Relay::Stop(int signal) {
  if (kiosk_ < 0) return Press();
  SignalPidfd(kiosk_, signal);
  if (!pressAt_) pressAt_ = std::chrono::steady_clock::now() + kGrace;
}

void Relay::Press() {
  pressed_ = pressed_ == 0 ? SIGTERM : SIGKILL;
  ::kill(compositor_, pressed_);
  pressAt_ = std::chrono::steady_clock::now() + kGrace;
}

int Relay::MillisecondsUntilPress() const {
  if (!pressAt_ || pressed_ == SIGKILL) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(
      *pressAt_ - std::chrono::steady_clock::now());
  return int(std::max<long long>(left.count(), 0));
}

void Relay::EndKiosk() {
  if (kiosk_ < 0) return;
  pollfd gone{kiosk_, POLLIN, 0};
  if (::poll(&gone, 1, 0) > 0) return;
  SignalPidfd(kiosk_, SIGTERM);
  if (::poll(&gone, 1, int(kGrace.count())) <= 0) SignalPidfd(kiosk_, SIGKILL);
}

// A compositor ended by a signal ends this process the same way, as systemd would have seen
// it end as the unit's main process.
int ExitStatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  const int signal = WTERMSIG(status);
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  return 128 + signal;
}

}  // namespace

std::string ForwardedNotice(std::string_view notice) {
  std::string kept;
  while (!notice.empty()) {
    const std::size_t end = notice.find('\n');
    const std::string_view line = notice.substr(0, end);
    if (Forwarded(line) && line.find('\0') == std::string_view::npos) {
      if (!kept.empty()) kept += '\n';
      kept += line;
    }
    if (end == std::string_view::npos) break;
    notice.remove_prefix(end + 1);
  }
  return kept;
}

std::vector<std::string> CompositorCommand(const std::string& compositor, const std::string& kiosk,
                                           const std::vector<std::string>& arguments) {
  std::vector<std::string> command;
  std::istringstream words(compositor);
  for (std::string word; words >> word;) command.push_back(word);
  command.push_back("--");
  command.push_back(kiosk);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

int RunInCompositor(const std::string& compositor, const std::vector<std::string>& arguments) {
  const std::vector<std::string> command = CompositorCommand(compositor, ThisProgram(), arguments);
  int status = 0;
  {
    Relay relay;
    const char* notify = std::getenv("NOTIFY_SOCKET");
    if (notify && *notify && !relay.OpenSocket()) return 1;
    if (!relay.BlockSignals() || !relay.Start(command)) return 1;
    status = relay.Wait();
    relay.EndKiosk();
  }
  return ExitStatusOf(status);
}

}  // namespace dovra::kiosk
