// Stands in for systemd's notification socket in the station's tests: binds a Unix datagram
// socket at PATH and writes each notice it receives as one line on standard output, until it
// is killed. The shell scripts that start a unit's command read what the kiosk told systemd.
//
//   notify_log PATH
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: notify_log PATH\n", stderr);
    return 2;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::strlen(argv[1]) >= sizeof address.sun_path) {
    std::fprintf(stderr, "notify_log: %s: the path is too long for a socket\n", argv[1]);
    return 2;
  }
  std::strcpy(address.sun_path, argv[1]);
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    std::fprintf(stderr, "notify_log: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  char notice[4096];
  for (;;) {
    const ssize_t got = ::recv(fd, notice, sizeof notice, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 1;
    std::printf("%.*s\n", int(got), notice);
    std::fflush(stdout);
  }
}
