// dovra-edit's command line.
#pragma once

#include <string>

namespace dovra::edit {

struct Options {
  std::string folder = ".";
  std::string listen = "127.0.0.1";
  int port = 0;  // any free port
  bool browser = true;
};

inline constexpr int kExitDone = 0, kExitFailed = 1, kExitUsage = 2;

// Reads the arguments; -1 to go on, else the status to exit with, having written the help, the
// version or the complaint to `out` or `err`.
int ParseOptions(int argc, char** argv, Options* options, std::string* out, std::string* err);

}  // namespace dovra::edit
