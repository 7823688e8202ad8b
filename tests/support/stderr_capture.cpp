// Swapping descriptor 2 for an unnamed temporary file and back.
#include "support/stderr_capture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace dovra::test {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  file_ = ::open(P_tmpdir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  saved_ = ::dup(2);
  if (file_ < 0 || saved_ < 0 || ::dup2(file_, 2) < 0) ADD_FAILURE() << "cannot catch stderr";
}

StderrCapture::~StderrCapture() {
  std::fflush(stderr);
  if (saved_ >= 0) {
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  if (file_ >= 0) ::close(file_);
}

std::string StderrCapture::Text() const {
  std::fflush(stderr);
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(file_, buffer, sizeof buffer, at);
    if (got <= 0) break;
    text.append(buffer, std::size_t(got));
    at += got;
  }
  return text;
}

}  // namespace dovra::test
