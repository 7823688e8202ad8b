// A file that nobody may open for writing, root included, while an object lives: the mode
// read-only, and the file immutable too when the tests run as root, who ignores the mode.
// The file is left writable again before the test's folder is removed.
#pragma once

namespace dovra::test {

class UnwritableFile {
 public:
  explicit UnwritableFile(const char* name);
  ~UnwritableFile();
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;

  // Whether it worked: no open for writing succeeds. A file system without the immutable
  // flag leaves root able to write; a test then has nothing to test.
  bool Holds() const;

 private:
  const char* name_;
  bool immutable_ = false;
};

}  // namespace dovra::test
