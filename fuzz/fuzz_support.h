// What both fuzzers need: a way to fail that libFuzzer reports as a crash, and a private
// folder where the input is written as the file under test.
//
// The folder is the current directory only while the show works on the input: the paths
// libFuzzer is given (corpus, artifacts, a crash to replay) may be relative to where it was
// started.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace dovra::fuzz {

// A broken rule is a crash, so that libFuzzer keeps the input that broke it.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

struct Folders {
  std::string scratch;
  int scratchFd = -1;
  int homeFd = -1;
};

inline Folders& TheFolders() {
  static Folders folders;
  return folders;
}

// Makes the scratch folder, once, from LLVMFuzzerInitialize. It is removed when the fuzzer
// exits normally and left behind with a crash, for a look inside.
inline void MakeScratchFolder() {
  Folders& f = TheFolders();
  f.scratch = (std::filesystem::temp_directory_path() / "dovra-fuzz-XXXXXX").string();
  if (mkdtemp(f.scratch.data()) == nullptr) {
    std::perror("dovra fuzz: scratch folder");
    std::exit(1);
  }
  f.scratchFd = open(f.scratch.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  f.homeFd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (f.scratchFd < 0 || f.homeFd < 0) {
    std::perror("dovra fuzz: scratch folder");
    std::exit(1);
  }
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(TheFolders().scratch, ignored);
  });
}

// Runs `work` with the scratch folder as the current directory.
template <typename Work>
void InScratchFolder(Work&& work) {
  Require(fchdir(TheFolders().scratchFd) == 0);
  work();
  Require(fchdir(TheFolders().homeFd) == 0);
}

// Writes the input as the file the show will read; false when it can't.
inline bool WriteInput(const char* name, const unsigned char* data, size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace dovra::fuzz
