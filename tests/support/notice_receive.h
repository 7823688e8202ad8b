// One notice read off a stand-in for systemd's notification socket, with the process that
// sent it as the kernel vouches for it (the socket must have SO_PASSCRED set): systemd takes a
// notice only from a process of the unit, so the tests check who sent each.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace dovra::test {

struct Notice {
  std::string text;
  pid_t sender = 0;  // 0 when the kernel gave no credentials
};

// The next datagram on `fd`, waiting for it; nothing when the read fails (errno says why).
std::optional<Notice> ReceiveNotice(int fd);

}  // namespace dovra::test
