// Stands in for systemd's notification socket in the station's tests: binds a Unix datagram
// socket at PATH and writes each notice it receives as one line on standard output, until it
// is killed. The shell scripts that start a unit's command read what the kiosk told systemd.
// With SENDERS, the process each notice came from, as the kernel vouches for it, goes there
// too, one line each: systemd takes a notice only from the processes of the unit.
//
//   notify_log PATH [SENDERS]
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "support/notice_receive.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: notify_log PATH [SENDERS]\n", stderr);
    return 2;
  }
  FILE* senders = argc == 3 ? std::fopen(argv[2], "w") : nullptr;
  if (argc == 3 && !senders) {
    std::fprintf(stderr, "notify_log: %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::strlen(argv[1]) >= sizeof address.sun_path) {
    std::fprintf(stderr, "notify_log: %s: the path is too long for a socket\n", argv[1]);
    return 2;
  }
  std::strcpy(address.sun_path, argv[1]);
  const int on = 1;
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
    std::fprintf(stderr, "notify_log: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  for (;;) {
    const std::optional<dovra::test::Notice> notice = dovra::test::ReceiveNotice(fd);
    if (!notice && errno == EINTR) continue;
    if (!notice) return 1;
    // The sender first, so a script that sees the notice finds its sender already written.
    if (senders) {
      std::fprintf(senders, "%d\n", int(notice->sender));
      std::fflush(senders);
    }
    std::fwrite(notice->text.data(), 1, notice->text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}
