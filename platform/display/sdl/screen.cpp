// How the SDL display's window gets its renderer and its frames: the software renderer, with
// the window surface going straight to the X server where there is one, and the screen copied
// in unconverted.
#include "display/sdl/screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/display.h"

namespace dovra::display::sdl {
namespace {

bool Failed(std::string* error, const char* what) {
  if (error) *error = std::string(what) + ": " + SDL_GetError();
  return false;
}

}  // namespace

bool StartRenderer(SDL_Window* window, SDL_Renderer** renderer, SDL_Texture** texture,
                   std::string* error) {
  // The software renderer gives the same pixels everywhere, and a 640 x 480 copy is cheap.
  // SDL_RENDER_DRIVER still picks another one when set. On X its window surface goes straight
  // to the X server: by default SDL would put an OpenGL texture behind it, which on a machine
  // without a graphics card costs half a second at start-up for nothing. Wayland has no
  // surface of its own to give, so there (and on any other driver) SDL keeps its default,
  // the texture; SDL settles this once, at the first surface, so it is said before.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!*renderer) return Failed(error, "cannot create a renderer");
  // XRGB8888 is both our pixels' layout and the X server's, so each frame is copied to the
  // window rather than converted pixel by pixel: a third less time for a frame.
  *texture = SDL_CreateTexture(*renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  return *texture || Failed(error, "cannot create the screen texture");
}

SDL_Texture* MakeStage(SDL_Renderer* renderer, int width, int height) {
  SDL_Texture* stage = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height);
  if (stage) SDL_SetTextureScaleMode(stage, SDL_ScaleModeLinear);
  return stage;
}

bool CopyToTexture(SDL_Texture* texture, const engine::Surface& screen, const engine::Rect& changed,
                   SDL_Rect* area) {
  if (!texture) return false;
  const engine::Rect r = engine::Intersect(changed, {0, 0, std::min(screen.width, kScreenWidth),
                                                     std::min(screen.height, kScreenHeight)});
  if (r.empty()) return false;
  *area = {r.left, r.top, r.width(), r.height()};
  const int pitch = screen.width * int(sizeof(std::uint32_t));
  // Our pixels are 0x00RRGGBB: XRGB8888, the texture's format.
  return SDL_UpdateTexture(texture, area, screen.row(r.top) + r.left, pitch) == 0;
}

void ShowBlack(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
}

bool KeepsFrame(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void StopWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
                SDL_Cursor* arrow) {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (arrow) SDL_FreeCursor(arrow);
}

void ShowArrow(SDL_Cursor** arrow) {
  if (!*arrow) *arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (*arrow) SDL_SetCursor(*arrow);
}

}  // namespace dovra::display::sdl
