// What both fuzzers need: a way to fail that libFuzzer reports as a crash, and a private
// folder to be the current directory, where the input is written as the file under test.
#pragma once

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

// Makes a fresh temporary folder the current directory for the rest of the run; it is
// removed when the fuzzer exits normally and left behind with a crash, for a look inside.
inline void EnterScratchFolder() {
  static std::string folder;
  folder = (std::filesystem::temp_directory_path() / "dovra-fuzz-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
    std::perror("dovra fuzz: scratch folder");
    std::exit(1);
  }
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

// Writes the input as the file the show will read; false when it can't.
inline bool WriteInput(const char* name, const unsigned char* data, size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace dovra::fuzz
