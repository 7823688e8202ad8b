// The rest of a frame after a page's paint: composing what changed (the page's window) and
// handing that rectangle to SDL as the player's display does (a streaming XRGB8888 texture,
// the software renderer, no OpenGL behind the window). SDL runs on a video driver with no window
// anyone sees, so the figure is the same with or without X; an X server adds its own copy on top.
#include <SDL.h>

#include "bench/benchmarks.h"
#include "user/screen.h"

namespace dovra::bench {
namespace {

struct Video {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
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
  if (v.window) v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_SOFTWARE);
  if (v.renderer) {
    SDL_RenderSetLogicalSize(v.renderer, kWidth, kHeight);
    v.texture = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kWidth, kHeight);
  }
  if (!v.texture) v.error = SDL_GetError();
  return v;
}

void CloseVideo(Video& v) {
  if (v.texture) SDL_DestroyTexture(v.texture);
  if (v.renderer) SDL_DestroyRenderer(v.renderer);
  if (v.window) SDL_DestroyWindow(v.window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PresentBench(benchmark::State& state, const Picture* picture) {
  Video v = OpenVideo();
  if (!v.texture) state.SkipWithError(v.error.c_str());
  PaintOnce(*picture);
  const engine::Surface* screen;
  user::ComposeChanges(&screen);
  for (auto _ : state) {
    user::WindowDrawn(PageWindow(), {0, 0, kWidth, kHeight});  // as the paint leaves it
    engine::Rect r = user::ComposeChanges(&screen);
    SDL_Rect area{r.left, r.top, r.width(), r.height()};
    SDL_UpdateTexture(v.texture, &area, screen->row(r.top) + r.left, screen->width * 4);
    SDL_RenderCopy(v.renderer, v.texture, &area, &area);
    SDL_RenderPresent(v.renderer);
  }
  CloseVideo(v);
}

}  // namespace

Bench* RegisterPresent(const Picture& picture) {
  return benchmark::RegisterBenchmark("BM_Present", PresentBench, &picture);
}

}  // namespace dovra::bench
