// recvmsg with room for the sender's credentials, and no more: descriptors are not taken.
#include "support/notice_receive.h"

#include <sys/socket.h>

namespace dovra::test {

std::optional<Notice> ReceiveNotice(int fd) {
  char text[4096];
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
  iovec piece{text, sizeof text};
  msghdr message{};
  message.msg_iov = &piece;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  const ssize_t got = ::recvmsg(fd, &message, 0);
  if (got < 0) return std::nullopt;
  Notice notice{std::string(text, std::size_t(got)), 0};
  const cmsghdr* credentials = CMSG_FIRSTHDR(&message);
  if (credentials && credentials->cmsg_level == SOL_SOCKET &&
      credentials->cmsg_type == SCM_CREDENTIALS) {
    notice.sender = reinterpret_cast<const ucred*>(CMSG_DATA(credentials))->pid;
  }
  return notice;
}

}  // namespace dovra::test
