// The program's start-up: open the display and the system font, then hand over to the show's
// WinMain, whose result is the exit status.
#include <cstdio>
#include <string>

#include "display/display.h"
#include "engine/font.h"
#include "win16.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

int main(int argc, char** argv) {
  std::string error;
  if (!dovra::engine::LoadSystemFont(&error)) {
    std::fprintf(stderr, "dovra: %s\n", error.c_str());
    return 1;
  }
  if (!dovra::display::Open(&error)) {
    std::fprintf(stderr, "dovra: %s\n", error.c_str());
    return 1;
  }
  // The command line is handed on as the classic start-up code did, without the program's
  // name; the show reads no options from it.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  const HINSTANCE instance = 1;
  int status = WinMain(instance, 0, commandLine.data(), SW_SHOWNORMAL);
  dovra::display::Close();
  return status;
}
