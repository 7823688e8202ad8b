// Reading the kiosk's options with the C library's getopt_long, so they behave as on every
// other GNU program: --idle-reset=30 and --idle-reset 30, unambiguous abbreviations.
#include "options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>

namespace dovra::kiosk {
namespace {

// A day: longer than any station waits, and short of overflowing the display's timer.
constexpr long kLongestIdleReset = 24 * 60 * 60;

enum OptionCode { kIdleReset = 1, kHelpOption, kVersionOption, kSkipTitle, kScale, kCompositor };

constexpr option kLongOptions[] = {{"idle-reset", required_argument, nullptr, kIdleReset},
                                   {"skip-title", no_argument, nullptr, kSkipTitle},
                                   {"scale", required_argument, nullptr, kScale},
                                   {"compositor", required_argument, nullptr, kCompositor},
                                   {"help", no_argument, nullptr, kHelpOption},
                                   {"version", no_argument, nullptr, kVersionOption},
                                   {nullptr, 0, nullptr, 0}};

// The long option whose code is `code`, or null: getopt_long names one by its code when it
// was given a value it doesn't take.
const char* LongOptionNamed(int code) {
  for (const option& o : kLongOptions) {
    if (o.name && o.val == code) return o.name;
  }
  return nullptr;
}

Options Error(std::string what) {
  Options options;
  options.action = Options::kError;
  options.error = std::move(what);
  return options;
}

// Whole seconds; 0 is accepted and means "off", so a unit file can always pass the option.
bool ReadSeconds(const char* text, int* seconds) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < 0 || value > kLongestIdleReset) {
    return false;
  }
  *seconds = int(value);
  return true;
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
  Options options;
  opterr = 0;  // the messages are ours, on one line
  optind = 0;  // a fresh scan each call
  int code = 0;
  while ((code = getopt_long(argc, argv, "+:", kLongOptions, nullptr)) != -1) {
    switch (code) {
      case kIdleReset:
        if (!ReadSeconds(optarg, &options.idleResetSeconds)) {
          return Error("--idle-reset takes whole seconds from 0 to 86400, not '" +
                       std::string(optarg) + "'");
        }
        break;
      case kSkipTitle:
        options.skipTitle = true;
        break;
      case kScale:
        if (auto mode = ScaleModeNamed(optarg)) {
          options.scale = *mode;
          break;
        }
        return Error("--scale takes sharp, smooth or pixel, not '" + std::string(optarg) + "'");
      case kCompositor:
        if (std::string(optarg).find_first_not_of(" \t") == std::string::npos) {
          return Error("--compositor needs a program");
        }
        options.compositor = optarg;
        break;
      case kHelpOption:
        if (options.action == Options::kRun) options.action = Options::kHelp;
        break;
      case kVersionOption:
        if (options.action == Options::kRun) options.action = Options::kVersion;
        break;
      case ':':
        return Error(std::string(argv[optind - 1]) + " needs a value");
      default:  // a short option is named by itself: argv may hold several in one word
        if (const char* name = LongOptionNamed(optopt)) {
          return Error("--" + std::string(name) + " takes no value");
        }
        if (optopt != 0) return Error("unknown option '-" + std::string(1, char(optopt)) + "'");
        return Error("unknown option '" + std::string(argv[optind - 1]) + "'");
    }
  }
  if (optind < argc) return Error("unexpected argument '" + std::string(argv[optind]) + "'");
  return options;
}

std::vector<std::string> ShowArguments(const Options& options) {
  std::vector<std::string> arguments;
  if (options.idleResetSeconds > 0) {
    arguments.insert(arguments.end(), {"--idle-reset", std::to_string(options.idleResetSeconds)});
  }
  if (options.skipTitle) arguments.push_back("--skip-title");
  arguments.insert(arguments.end(), {"--scale", std::string(ScaleModeName(options.scale))});
  return arguments;
}

std::string HelpText() {
  return "Usage: dovra-kiosk [--idle-reset SECONDS] [--skip-title] [--scale MODE]\n"
         "                   [--compositor PROGRAM]\n"
         "Plays the show in the current folder (dovra.ini and its pictures) on the whole\n"
         "screen, scaled up and centred, as the player dovra plays it in its window.\n"
         "Unlike the player it reads the script without opening it for writing, and it\n"
         "logs every failure on standard error, starting with dovra-check's errors.\n"
         "\n"
         "  --idle-reset SECONDS  after SECONDS without a touch, click or key, go back to\n"
         "                        the first page as F1 does, closing any message box\n"
         "                        first (0, the default: never)\n"
         "  --skip-title          the title dialog confirms itself: the script is read and\n"
         "                        the show starts at page 0 without waiting for OK\n"
         "  --scale MODE          how the show is scaled up: sharp (the default: whole\n"
         "                        pixels, then smoothed the rest of the way), smooth\n"
         "                        (smoothed all the way) or pixel (whole pixels only,\n"
         "                        more black around)\n"
         "  --compositor PROGRAM  start PROGRAM (cage, or \"cage -s\" with its own\n"
         "                        options) with the kiosk inside, as PROGRAM --\n"
         "                        dovra-kiosk OPTIONS, and stay its parent:\n"
         "                        the kiosk's notices to systemd (ready, watchdog) are\n"
         "                        passed on, and a stop reaches both\n"
         "  --help                show this help and exit\n"
         "  --version             show the version and exit\n"
         "\n"
         "Exit status: the player's (0 when the show ends); 1 when no display can be\n"
         "opened; 2 for a wrong option. With --compositor, the compositor's.\n";
}

}  // namespace dovra::kiosk
