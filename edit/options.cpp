// Parsing the options with getopt_long, as the project's other programs do.
#include "options.h"

#include <getopt.h>

#include <cstdlib>

namespace dovra::edit {
namespace {

const char kUsage[] =
    "Usage: dovra-edit [options] [FOLDER]\n"
    "Edits the Dovra show in FOLDER (the current folder by default) in the browser: draw\n"
    "hotspots on the pages, pick where they lead, try the show and save the script.\n"
    "A folder without a script starts a new show.\n"
    "\n"
    "  --port N          listen on port N (default: any free port)\n"
    "  --listen ADDRESS  listen on ADDRESS (default: 127.0.0.1, this machine only)\n"
    "  --no-browser      print the address, but don't open the browser\n"
    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "It prints the address to open, with its key, and runs until interrupted (Ctrl+C).\n";

bool ParsePort(const char* text, int* port) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 1 || value > 65535) return false;
  *port = int(value);
  return true;
}

}  // namespace

int ParseOptions(int argc, char** argv, Options* o, std::string* out, std::string* err) {
  static const option longOptions[] = {{"help", no_argument, nullptr, 'h'},
                                       {"version", no_argument, nullptr, 'v'},
                                       {"port", required_argument, nullptr, 'p'},
                                       {"listen", required_argument, nullptr, 'l'},
                                       {"no-browser", no_argument, nullptr, 'n'},
                                       {nullptr, 0, nullptr, 0}};
  optind = 0;  // getopt starts afresh, so that the tests can parse many command lines
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        *out = kUsage;
        return kExitDone;
      case 'v':
        *out = std::string("dovra-edit ") + DOVRA_VERSION + "\n";
        return kExitDone;
      case 'p':
        if (!ParsePort(optarg, &o->port)) {
          *err = std::string("dovra-edit: --port takes a port number from 1 to 65535, not \"") +
                 optarg + "\"\nTry 'dovra-edit --help'.\n";
          return kExitUsage;
        }
        break;
      case 'l':
        o->listen = optarg;
        break;
      case 'n':
        o->browser = false;
        break;
      case ':':
        *err = std::string("dovra-edit: ") + argv[optind - 1] +
               " needs a value\nTry 'dovra-edit --help'.\n";
        return kExitUsage;
      default:
        *err = std::string("dovra-edit: unknown option ") + argv[optind - 1] +
               "\nTry 'dovra-edit --help'.\n";
        return kExitUsage;
    }
  }
  if (argc - optind > 1) {
    *err = "dovra-edit: one show folder at most\nTry 'dovra-edit --help'.\n";
    return kExitUsage;
  }
  if (optind < argc) o->folder = argv[optind];
  return -1;
}

}  // namespace dovra::edit
