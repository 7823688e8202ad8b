// The show checked at start by the authors' checker, so that a station's journal says what is
// wrong with its show before any visitor meets it. dovra-check runs as a program of its own:
// its library paints pages on the memory display, which can't be linked beside the SDL display
// the kiosk shows the show on, and a checker that fails or hangs must not take the show with
// it. The kiosk keeps the checker's errors and summary; where dovra-check is not installed (the
// player's package doesn't carry it), the kiosk says so and plays the show all the same.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace dovra::kiosk {

struct ShowCheck {
  enum Outcome { kChecked, kNoChecker, kFailed };
  Outcome outcome = kNoChecker;
  std::vector<std::string> errors;  // kChecked: the error findings, as dovra-check writes them
  std::string summary;              // kChecked: "1 error, 0 warnings, 2 notes"
  std::string failure;              // kFailed: why there is no check, in one line
};

// dovra-check beside the program at `program` (so that a build and an installation each find
// their own), else in the first absolute folder of `path` (PATH's value) that has it; empty
// when there is none. Relative folders are passed over: the kiosk runs in the show's folder,
// which must not be able to hand it a program.
std::string FindChecker(const std::string& program, const char* path);

// Runs `checker --kiosk` on the current folder, without a shell, and waits for it at most
// `limit`; a checker still running then is stopped. An empty `checker` is kNoChecker.
ShowCheck RunShowCheck(const std::string& checker, std::chrono::milliseconds limit);

// What the kiosk logs of a check, one line each, without the program's name:
//   check: dovra.ini:3:1: error: ... [invalid-command]
//   check: 1 error, 0 warnings, 0 notes
std::vector<std::string> CheckLogLines(const ShowCheck& check);

// The kiosk's start: dovra-check found beside the running program or on PATH, run on the
// current folder for at most ten seconds, and its lines logged on standard error, each after
// "dovra-kiosk: ".
void LogShowCheck();

}  // namespace dovra::kiosk
