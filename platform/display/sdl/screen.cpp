// The SDL display's window surface: frames drawn in software into the window's own pixels and
// sent to the screen a rectangle at a time.
#include "display/sdl/screen.h"

#include <cstring>

namespace dovra::display::sdl {

void PrepareWindowSurface() {
  // On X the window surface goes straight to the X server: by default SDL would put an
  // OpenGL texture behind it, which on a machine without a graphics card costs half a second
  // at start-up for nothing. Wayland has no surface of its own to give, so there (and on any
  // other driver) SDL keeps its default, the texture; SDL settles this once, at the first
  // surface, so it is said before.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

SDL_Surface* WindowSurface(SDL_Window* window, std::uint32_t* opaque) {
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return nullptr;
  const SDL_PixelFormat* f = surface->format;
  // Our pixels are 0x00RRGGBB: the layout of the X server's and of every framebuffer SDL
  // makes on the platforms a station runs, so each is written without conversion.
  if (f->BytesPerPixel != 4 || f->Rmask != 0xFF0000 || f->Gmask != 0xFF00 || f->Bmask != 0xFF) {
    SDL_SetError("the window's pixels are not 32-bit RGB");
    return nullptr;
  }
  *opaque = f->Amask;
  return surface;
}

void FillBlack(SDL_Surface* surface, std::uint32_t opaque, const engine::Rect& r) {
  if (r.empty()) return;
  const SDL_Rect area{r.left, r.top, r.width(), r.height()};
  SDL_FillRect(surface, &area, opaque);
}

void SendToScreen(SDL_Window* window, const engine::Rect& r) {
  if (r.empty()) {
    SDL_UpdateWindowSurface(window);
    return;
  }
  const SDL_Rect area{r.left, r.top, r.width(), r.height()};
  SDL_UpdateWindowSurfaceRects(window, &area, 1);
}

void StopWindow(SDL_Window* window, SDL_Cursor* arrow) {
  if (window) SDL_DestroyWindow(window);
  if (arrow) SDL_FreeCursor(arrow);
}

void ShowArrow(SDL_Cursor** arrow) {
  if (!*arrow) *arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (*arrow) SDL_SetCursor(*arrow);
}

}  // namespace dovra::display::sdl
