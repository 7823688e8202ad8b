// The rest of a frame after a page's paint: composing what changed (the page's window) and
// handing that rectangle to SDL as the player's display does: copied into the window's own
// surface, which is then updated on the screen for that rectangle alone. SDL runs on a video
// driver with no window anyone sees, so the figure is the same with or without X; an X server
// adds its own copy on top.
#include <SDL.h>

#include "bench/benchmarks.h"
#include "display/sdl/stretch.h"
#include "user/screen.h"

namespace dovra::bench {
namespace {

struct Video {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  std::string error;
};

// Starts SDL's video on an invisible driver, whatever SDL_VIDEODRIVER the shell has.
bool StartVideo() {
  for (const char* driver : {"dummy", "offscreen"}) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  return false;
}

Video OpenVideo() {
  Video v;
  if (!StartVideo()) {
    v.error = SDL_GetError();
    return v;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  v.window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_BORDERLESS);
  if (v.window) v.surface = SDL_GetWindowSurface(v.window);
  if (!v.surface) v.error = SDL_GetError();
  return v;
}

void CloseVideo(Video& v) {
  if (v.window) SDL_DestroyWindow(v.window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PresentBench(benchmark::State& state, const Picture* picture) {
  Video v = OpenVideo();
  if (!v.surface) state.SkipWithError(v.error.c_str());
  PaintOnce(*picture);
  const engine::Surface* screen;
  user::ComposeChanges(&screen);
  using display::sdl::Filter;
  const display::sdl::Axis columns = display::sdl::MakeAxis(kWidth, kWidth, 1, Filter::kNearest);
  const display::sdl::Axis rows = display::sdl::MakeAxis(kHeight, kHeight, 1, Filter::kNearest);
  for (auto _ : state) {
    user::WindowDrawn(PageWindow(), {0, 0, kWidth, kHeight});  // as the paint leaves it
    engine::Rect r = user::ComposeChanges(&screen);
    if (!v.surface) continue;
    display::sdl::Stretch(*screen, columns, rows, r, static_cast<std::uint32_t*>(v.surface->pixels),
                          v.surface->pitch / 4, v.surface->format->Amask);
    const SDL_Rect area{r.left, r.top, r.width(), r.height()};
    SDL_UpdateWindowSurfaceRects(v.window, &area, 1);
  }
  CloseVideo(v);
}

}  // namespace

Bench* RegisterPresent(const Picture& picture) {
  return benchmark::RegisterBenchmark("BM_Present", PresentBench, &picture);
}

}  // namespace dovra::bench
