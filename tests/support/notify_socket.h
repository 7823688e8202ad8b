// A stand-in for systemd's notification socket: a Unix datagram socket bound in a test's
// scratch folder, which a program finds through NOTIFY_SOCKET as it would find systemd's, so
// a test can read what the program tells its service manager (READY=1, WATCHDOG=1).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace dovra::test {

class NotifySocket {
 public:
  // Binds the socket as `name` in the current folder; its whole path is path().
  explicit NotifySocket(const std::string& name = "notify");
  ~NotifySocket();
  NotifySocket(const NotifySocket&) = delete;
  NotifySocket& operator=(const NotifySocket&) = delete;

  const std::string& path() const { return path_; }

  // The next notice, waiting at most `limit` for it; nothing when none came.
  std::optional<std::string> Next(std::chrono::milliseconds limit);

  // The process that sent the last notice Next returned, as the kernel vouches for it (the
  // one systemd would hold it from).
  pid_t lastSender() const { return lastSender_; }

 private:
  std::string path_;
  int fd_ = -1;
  pid_t lastSender_ = 0;
};

// Sends `text` to the socket at `path` as a program would (tests that mark their own steps
// among a program's notices).
void SendNotice(const std::string& path, const std::string& text);

}  // namespace dovra::test
