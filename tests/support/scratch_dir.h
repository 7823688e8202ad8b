// A fresh temporary folder made the current directory for one test, and removed after it.
#pragma once

#include <string>

namespace dovra::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file of the folder; fails the test when it can't.
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace dovra::test
