// The kiosk's own command line: the few options a station needs beyond the player.
#pragma once

#include <string>
#include <vector>

#include "screen_fit.h"

namespace dovra::kiosk {

struct Options {
  enum Action { kRun, kHelp, kVersion, kError };
  Action action = kRun;
  int idleResetSeconds = 0;  // 0: no idle reset
  bool skipTitle = false;    // the title confirms itself
  ScaleMode scale = ScaleMode::kSharp;
  std::string compositor;  // empty: the kiosk runs on the display it finds
  std::string error;  // for kError: what was wrong, in one line
};

// Reads the options in argv[1..argc-1].
Options ParseOptions(int argc, char** argv);

// The options that make a kiosk play as `options` says, less --compositor: what the kiosk
// started inside the compositor is given.
std::vector<std::string> ShowArguments(const Options& options);

// The text --help prints.
std::string HelpText();

}  // namespace dovra::kiosk
