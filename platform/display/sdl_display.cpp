// The player's display: one borderless 640 x 480 SDL2 window at the desktop's top-left
// corner. Starting the video, the input, the key map and the chime are shared with the
// kiosk's display (sdl_*.cpp); this file owns the window and what it shows.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/sdl_chime.h"
#include "display/sdl_events.h"
#include "display/sdl_video.h"

namespace dovra::display {
namespace {

struct PendingIcon {
  bool set = false;
  engine::Surface image;
  std::vector<bool> opaque;
};

struct State {
  bool open = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool keepsFrame = false;  // the renderer's target keeps the last frame: the software one
  SDL_Cursor* arrow = nullptr;
  PendingIcon icon;  // kept until the window exists, and for a window made again
};

State g_state;

// ---- Opening -------------------------------------------------------------------------------

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
  Close();
  return false;
}

bool CreateWindowAndRenderer(std::string* error) {
  g_state.window = SDL_CreateWindow("Dovra", 0, 0, kScreenWidth, kScreenHeight,
                                    SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
  if (!g_state.window) return Fail(error, "cannot create the window");
  // The software renderer gives the same pixels everywhere, and a 640 x 480 copy is cheap.
  // SDL_RENDER_DRIVER still picks another one when set. Its window surface goes straight to
  // the X server: by default SDL would put an OpenGL texture behind it, which on a machine
  // without a graphics card costs half a second at start-up for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  g_state.renderer = SDL_CreateRenderer(g_state.window, -1, SDL_RENDERER_SOFTWARE);
  if (!g_state.renderer) return Fail(error, "cannot create a renderer");
  SDL_RendererInfo info;
  g_state.keepsFrame =
      SDL_GetRendererInfo(g_state.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // Should a window manager resize the window anyway, the picture is scaled and the mouse
  // still reports screen pixels.
  SDL_RenderSetLogicalSize(g_state.renderer, kScreenWidth, kScreenHeight);
  // XRGB8888 is both our pixels' layout and the X server's, so each frame is copied to the
  // window rather than converted pixel by pixel: a third less time for a frame.
  g_state.texture = SDL_CreateTexture(g_state.renderer, SDL_PIXELFORMAT_XRGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (!g_state.texture) return Fail(error, "cannot create the screen texture");
  return true;
}

void ClearToBlack() {
  SDL_SetRenderDrawColor(g_state.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_state.renderer);
  SDL_RenderPresent(g_state.renderer);
}

void ApplyIcon();

}  // namespace

bool Open(std::string* error) {
  if (g_state.open) return true;
  if (!sdl::StartVideo(error)) return false;
  g_state.open = true;
  // A window manager's close button then sends one close, not a window close and a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (!CreateWindowAndRenderer(error)) return false;
  SDL_RaiseWindow(g_state.window);  // take the keyboard: nobody else uses a kiosk's screen
  ClearToBlack();
  ApplyIcon();
  sdl::StartChime();
  return true;
}

void Close() {
  sdl::StopChime();
  if (g_state.texture) SDL_DestroyTexture(g_state.texture);
  if (g_state.renderer) SDL_DestroyRenderer(g_state.renderer);
  if (g_state.window) SDL_DestroyWindow(g_state.window);
  if (g_state.arrow) SDL_FreeCursor(g_state.arrow);
  if (g_state.open) SDL_Quit();
  PendingIcon icon = std::move(g_state.icon);
  g_state = State{};
  g_state.icon = std::move(icon);
}

// ---- Showing the screen --------------------------------------------------------------------

// Only the changed rectangle goes into the texture. The software renderer draws into the
// window's own surface, which keeps the last frame, so only that rectangle is copied there
// too; any other renderer's buffer is undefined after a present and gets the whole texture.
void Present(const engine::Surface& screen, const engine::Rect& changed) {
  if (!g_state.texture) return;
  engine::Rect r = engine::Intersect(changed, {0, 0, std::min(screen.width, kScreenWidth),
                                               std::min(screen.height, kScreenHeight)});
  if (r.empty()) return;
  SDL_Rect area{r.left, r.top, r.width(), r.height()};
  const int pitch = screen.width * int(sizeof(std::uint32_t));
  // Our pixels are 0x00RRGGBB: XRGB8888, the texture's format.
  if (SDL_UpdateTexture(g_state.texture, &area, screen.row(r.top) + r.left, pitch) != 0) return;
  if (g_state.keepsFrame) {
    SDL_RenderCopy(g_state.renderer, g_state.texture, &area, &area);
  } else {
    SDL_RenderClear(g_state.renderer);
    SDL_RenderCopy(g_state.renderer, g_state.texture, nullptr, nullptr);
  }
  SDL_RenderPresent(g_state.renderer);
}

namespace {

void ApplyIcon() {
  const PendingIcon& icon = g_state.icon;
  if (!g_state.window || !icon.set) return;
  const int w = icon.image.width, h = icon.image.height;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;  // the window keeps its default icon
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 std::size_t(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const bool opaque = icon.opaque[std::size_t(y) * w + x];
      row[x] = (opaque ? 0xFF000000u : 0u) | (icon.image.at(x, y) & 0x00FFFFFFu);
    }
  }
  SDL_SetWindowIcon(g_state.window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

void SetIcon(const engine::Surface& image, const std::vector<bool>& opaque) {
  const std::size_t count = std::size_t(std::max(image.width, 0)) * std::max(image.height, 0);
  if (count == 0 || image.pixels.size() != count || opaque.size() != count) return;
  g_state.icon = {true, image, opaque};
  ApplyIcon();
}

void Beep() {
  sdl::PlayChime();
}

void ShowArrowCursor() {
  if (!g_state.open) return;
  if (!g_state.arrow) g_state.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (g_state.arrow) SDL_SetCursor(g_state.arrow);
}

InputEvent WaitEvent() {
  if (!g_state.open) {
    InputEvent close;
    close.kind = InputEvent::kClose;
    return close;
  }
  return sdl::WaitInput();
}

bool PollEvent(InputEvent* event) {
  return g_state.open && sdl::PollInput(event);
}

}  // namespace dovra::display
