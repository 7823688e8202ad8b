// The platform's side of every program's start-up: the font and the display opened, the
// program's WinMain called, the display closed.
#include "run_program.h"

#include <cstdio>

#include "display/display.h"
#include "engine/font.h"
#include "win16.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

namespace dovra {

int RunProgram(const char* program, std::string commandLine) {
  std::string error;
  if (!engine::LoadSystemFont(&error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 1;
  }
  if (!display::Open(&error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 1;
  }
  const HINSTANCE instance = 1;
  const int status = WinMain(instance, 0, commandLine.data(), SW_SHOWNORMAL);
  display::Close();
  return status;
}

}  // namespace dovra
