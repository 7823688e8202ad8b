// The kiosk's start-up: its own options read, the SDL display placed over the whole screen
// with the kiosk's fit and idle reset, then the show run as the player's start-up runs it.
#include <chrono>
#include <cstdio>

#include "compositor_relay.h"
#include "display/sdl/control.h"
#include "display/sdl/overlay.h"
#include "failure_log.h"
#include "idle_reset.h"
#include "options.h"
#include "run_program.h"
#include "screen_fit.h"
#include "service_notifier.h"
#include "shell/title_dialog.h"
#include "show/load_script.h"
#include "show_check.h"
#include "visitor_overlay.h"

int main(int argc, char** argv) {
  using namespace dovra;
  const kiosk::Options options = kiosk::ParseOptions(argc, argv);
  switch (options.action) {
    case kiosk::Options::kError:
      std::fprintf(stderr, "dovra-kiosk: %s\nTry 'dovra-kiosk --help'.\n", options.error.c_str());
      return 2;
    case kiosk::Options::kHelp:
      std::fputs(kiosk::HelpText().c_str(), stdout);
      return 0;
    case kiosk::Options::kVersion:
      std::printf("dovra-kiosk %s\n", DOVRA_VERSION);
      return 0;
    case kiosk::Options::kRun:
      break;
  }
  if (!options.compositor.empty()) {
    return kiosk::RunInCompositor(options.compositor, kiosk::ShowArguments(options));
  }
  // The SDL display's own placement is the player's; a station's differs in these.
  display::sdl::Placement placement;
  placement.wholeScreen = true;
  placement.fit = kiosk::FitFor(options.scale);
  placement.holdScreenSaver = true;
  display::sdl::SetPlacement(placement);
  // The display keeps a pointer to it while it is open.
  static kiosk::IdleReset idleReset{std::chrono::seconds(options.idleResetSeconds)};
  display::sdl::SetIdleWatch(&idleReset);
  // A station's show: nobody there to answer the title or to read its failures off the
  // screen, and a folder it may not write; systemd told when it is up and that it lives.
  if (options.skipTitle) SetTitleConfirmsItself(TRUE);
  SetScriptOpenStyle(OF_READ);
  kiosk::LogShowFailures();
  kiosk::LogShowCheck();
  static kiosk::ServiceNotifier notifier;
  display::sdl::SetLifeSigns(&notifier);
  // The focus ring and the countdown before the reset, drawn over the scaled show.
  static kiosk::VisitorOverlay overlay{idleReset};
  display::sdl::SetOverlay(&overlay);
  // The options are the kiosk's own; the show is given an empty command line.
  return RunProgram("dovra-kiosk", "");
}
