// Picks SDL's video driver. Left to itself SDL would fall back to an invisible offscreen
// window when there is no display, and a show nobody can see must fail instead.
#include "display/sdl/video.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>

namespace dovra::display::sdl {
namespace {

std::string EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// The drivers that show a window someone can see; SDL_VIDEODRIVER still picks any.
struct Driver {
  const char* name;
  const char* where;    // the variable that names its display
  bool needs_variable;  // tried only when that variable is set
};
// Wayland would otherwise go looking for a default socket and complain on stderr.
constexpr Driver kDrivers[] = {{"x11", "DISPLAY", false}, {"wayland", "WAYLAND_DISPLAY", true}};

bool InitVideo(std::string* tried, std::string* why) {
  if (std::getenv("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    *tried = "SDL_VIDEODRIVER=" + EnvOr("SDL_VIDEODRIVER", "");
    *why = SDL_GetError();
    return false;
  }
  for (const Driver& driver : kDrivers) {
    if (driver.needs_variable && !std::getenv(driver.where)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.name);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    *tried += std::string(tried->empty() ? "" : ", ") + driver.name + " at " + driver.where + "=" +
              EnvOr(driver.where, "(unset)");
    *why += std::string(why->empty() ? "" : "; ") + SDL_GetError();
  }
  return false;
}

}  // namespace

bool StartVideo(std::string* error) {
  SDL_SetMainReady();
  std::string tried, why;
  if (InitVideo(&tried, &why)) return true;
  if (error) *error = "cannot open a display (tried " + tried + "): " + why;
  SDL_Quit();
  return false;
}

}  // namespace dovra::display::sdl
