// Standard error caught while an object lives, so that a test can state what a program logs
// there: everything written to descriptor 2, by fprintf or by write, goes to an unnamed file
// that vanishes with the object.
#pragma once

#include <string>

namespace dovra::test {

class StderrCapture {
 public:
  StderrCapture();   // starts catching
  ~StderrCapture();  // gives standard error back
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // What was written since the capture started.
  std::string Text() const;

 private:
  int saved_ = -1;
  int file_ = -1;
};

}  // namespace dovra::test
