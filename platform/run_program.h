// Running a program on the platform: what every program's start-up does once it knows how
// it was asked to run. The player's start-up (player/main.cpp) and the kiosk's
// (kiosk/main.cpp) share it, so it belongs to neither.
#pragma once

#include <string>

namespace dovra {

// Opens the system font and the display, calls WinMain with `commandLine` and closes the
// display again. Returns WinMain's result, or 1 (said on standard error, after `program`'s
// name) when the font or the display cannot be opened.
int RunProgram(const char* program, std::string commandLine);

}  // namespace dovra
