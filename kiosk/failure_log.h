// The kiosk's log of the show's failures: one line on standard error for each, which under
// systemd is the station's journal, so that whoever looks after a station learns what a
// visitor met (a mistyped picture name, a script that stops early) without being there.
#pragma once

#include <string>

#include "show/failure_witness.h"

namespace dovra::kiosk {

// The line for one failure, without the program's name or the line end:
//   page 3: picture "lighthouse.b": OpenFile() failed!
//   script "dovra.ini": line 4: Invalid Command: #
// A picture's failure is the current page's, as the show paints no other. Quotes, backslashes
// and control characters in a picture's name are escaped, so that every line is one line.
std::string FailureLine(FailureSubject subject, const char* reason);

// From now on every failure of the show is logged, each as "dovra-kiosk: " and its line.
void LogShowFailures();

}  // namespace dovra::kiosk
