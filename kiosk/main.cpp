// The kiosk's start-up: its own options read, the idle reset handed to the kiosk display,
// then the show run as the player's start-up runs it.
#include <cstdio>

#include "display/kiosk.h"
#include "options.h"
#include "run_program.h"

int main(int argc, char** argv) {
  const dovra::kiosk::Options options = dovra::kiosk::ParseOptions(argc, argv);
  switch (options.action) {
    case dovra::kiosk::Options::kError:
      std::fprintf(stderr, "dovra-kiosk: %s\nTry 'dovra-kiosk --help'.\n", options.error.c_str());
      return 2;
    case dovra::kiosk::Options::kHelp:
      std::fputs(dovra::kiosk::HelpText().c_str(), stdout);
      return 0;
    case dovra::kiosk::Options::kVersion:
      std::printf("dovra-kiosk %s\n", DOVRA_VERSION);
      return 0;
    case dovra::kiosk::Options::kRun:
      break;
  }
  dovra::display::SetIdleReset(options.idleResetSeconds);
  // The options are the kiosk's own; the show is given an empty command line.
  return dovra::RunProgram("dovra-kiosk", "");
}
