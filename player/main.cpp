// The player's start-up: the command line handed on as the classic start-up code did, then
// the program run on the platform. The display is left as it opens by itself: the SDL
// display's borderless 640 x 480 window at the screen's top-left corner.
#include <string>

#include "run_program.h"

int main(int argc, char** argv) {
  // Without the program's name; the show reads no options from it.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return dovra::RunProgram("dovra", commandLine);
}
