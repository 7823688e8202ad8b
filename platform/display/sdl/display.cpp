// The player's display: one borderless 640 x 480 SDL2 window at the desktop's top-left
// corner. Starting the video, the input, the key map, the chime and the renderer are shared with
// the kiosk's display (sdl_*.cpp); this file owns the window and what it shows.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/sdl/chime.h"
#include "display/sdl/events.h"
#include "display/sdl/screen.h"
#include "display/sdl/video.h"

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
  if (!sdl::StartRenderer(g_state.window, &g_state.renderer, &g_state.texture, error)) {
    Close();
    return false;
  }
  g_state.keepsFrame = sdl::KeepsFrame(g_state.renderer);
  // Should a window manager resize the window anyway, the picture is scaled and the mouse
  // still reports screen pixels.
  SDL_RenderSetLogicalSize(g_state.renderer, kScreenWidth, kScreenHeight);
  return true;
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
  sdl::ShowBlack(g_state.renderer);
  ApplyIcon();
  sdl::StartChime();
  return true;
}

void Close() {
  sdl::StopChime();
  sdl::StopWindow(g_state.window, g_state.renderer, g_state.texture, g_state.arrow);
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
  SDL_Rect area;
  if (!sdl::CopyToTexture(g_state.texture, screen, changed, &area)) return;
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
  sdl::ShowArrow(&g_state.arrow);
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
