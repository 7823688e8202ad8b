// A station without a desktop runs the kiosk inside a compositor (cage) started by a system
// unit with a login session. logind moves the session's processes out of the unit, and
// systemd takes notices only from the unit's own processes, so a kiosk that is cage's child
// could never say it is ready or alive. Here the kiosk stays the unit's main process: it
// starts the compositor with a second kiosk inside, passes that kiosk's notices on as its
// own, and passes a stop (or the watchdog's abort) on to both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dovra::kiosk {

// The lines of a notice that are passed on to systemd: READY=1, STOPPING=1, WATCHDOG=1 and
// STATUS=, joined by newlines. Anything else (MAINPID=, WATCHDOG_USEC=, file descriptors) would
// let the inner kiosk change the unit itself, and is dropped. Empty when nothing is left.
std::string ForwardedNotice(std::string_view notice);

// The command that starts the compositor with `kiosk` inside: the compositor's words (its
// program, then any options of its own, split at spaces and never given to a shell), "--",
// the kiosk and its arguments.
std::vector<std::string> CompositorCommand(const std::string& compositor, const std::string& kiosk,
                                           const std::vector<std::string>& arguments);

// Runs CompositorCommand with this program inside and waits for the compositor, passing the
// inner kiosk's notices on to NOTIFY_SOCKET while it runs. Returns the compositor's exit
// status (a compositor ended by a signal ends this process by the same signal).
int RunInCompositor(const std::string& compositor, const std::vector<std::string>& arguments);

}  // namespace dovra::kiosk
