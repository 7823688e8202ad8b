// The datagram socket, its bind in the scratch folder, and reads with a time limit.
#include "support/notify_socket.h"

#include "support/notice_receive.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace dovra::test {
namespace {

bool AddressOf(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.data(), path.size());
  return true;
}

}  // namespace

NotifySocket::NotifySocket(const std::string& name)
    : path_((std::filesystem::current_path() / name).string()) {
  sockaddr_un address;
  const int on = 1;
  fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0 || !AddressOf(path_, &address) ||
      ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::setsockopt(fd_, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
    ADD_FAILURE() << "cannot bind a notification socket at " << path_ << ": "
                  << std::strerror(errno);
  }
}

NotifySocket::~NotifySocket() {
  if (fd_ >= 0) ::close(fd_);
  ::unlink(path_.c_str());
}

std::optional<std::string> NotifySocket::Next(std::chrono::milliseconds limit) {
  pollfd ready{fd_, POLLIN, 0};
  int polled;
  while ((polled = ::poll(&ready, 1, int(limit.count()))) < 0 && errno == EINTR) {
  }
  if (polled <= 0) return std::nullopt;
  std::optional<Notice> notice = ReceiveNotice(fd_);
  if (!notice) return std::nullopt;
  lastSender_ = notice->sender;
  return notice->text;
}

void SendNotice(const std::string& path, const std::string& text) {
  sockaddr_un address;
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && AddressOf(path, &address)) {
    ::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&address),
             sizeof address);
  }
  if (fd >= 0) ::close(fd);
}

}  // namespace dovra::test
