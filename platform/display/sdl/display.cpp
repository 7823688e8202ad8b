// The SDL display: one SDL2 window, placed as the program asked before opening it
// (control.h). The player's is a borderless 640 x 480 window at the screen's top-left corner;
// the kiosk's covers the whole screen with the show fitted into it on black. Either way the
// visitor's touches and clicks come back in show pixels. Starting the video, the input, the
// key map, the chime and the renderer are the files beside this one; this file owns the window
// and what it shows.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/sdl/chime.h"
#include "display/sdl/control.h"
#include "display/sdl/events.h"
#include "display/sdl/overlay.h"
#include "display/sdl/screen.h"
#include "display/sdl/show_area.h"
#include "display/sdl/video.h"

namespace dovra::display {
namespace {

struct PendingIcon {
  bool set = false;
  engine::Surface image;
  std::vector<bool> opaque;
};

// What the program asked for: kept until the window exists, and for a window made again.
struct Settings {
  sdl::Placement placement;
  sdl::IdleWatch* idle = nullptr;
  sdl::LifeSigns* life = nullptr;
  sdl::Overlay* overlay = nullptr;
  PendingIcon icon;
};

struct State {
  bool open = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // The sharp filter's first stage: the show at a whole-number scale, nearest; the window
  // gets it filtered linearly the rest of the way. Null for the other filters.
  SDL_Texture* sharp = nullptr;
  int sharpScale = 0;
  bool keepsFrame = false;  // the renderer's target keeps the last frame: the software one
  SDL_Cursor* arrow = nullptr;
  sdl::ShowArea area;              // where the show is on the window now
  bool fillsWindow = true;         // the show is the whole window, pixel for pixel
  std::deque<InputEvent> pending;  // from the idle watch or the overlay, not yet handed over
  bool framed = false;             // a frame of the show is on the window
  sdl::OverlayLook shownLook;      // the overlay as it is on the window
};

Settings g_settings;
State g_state;

sdl::IdleWatch::Clock::time_point Now() {
  return sdl::IdleWatch::Clock::now();
}

// ---- Opening -------------------------------------------------------------------------------

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
  Close();
  return false;
}

// The whole screen is the desktop-sized full-screen mode: no change of video mode, so the
// desktop and any other screen stay as they are, and leaving is instant. The window is also
// made borderless at the screen's size and place, which is all a full-screen window is on
// bare X, where no window manager is there to honour the full-screen request.
SDL_Window* MakeWindow(bool wholeScreen) {
  if (!wholeScreen) {
    return SDL_CreateWindow("Dovra", 0, 0, kScreenWidth, kScreenHeight,
                            SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
  }
  SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayBounds(0, &screen);  // left as the show's size should it fail
  return SDL_CreateWindow("Dovra", screen.x, screen.y, screen.w, screen.h,
                          SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
}

bool CreateWindowAndRenderer(std::string* error) {
  g_state.window = MakeWindow(g_settings.placement.wholeScreen);
  if (!g_state.window) return Fail(error, "cannot create the window");
  if (!sdl::StartRenderer(g_state.window, &g_state.renderer, &g_state.texture, error)) {
    Close();
    return false;
  }
  g_state.keepsFrame = sdl::KeepsFrame(g_state.renderer);
  return true;
}

// Brings `part` of the sharp filter's first stage up to date from the screen texture: each
// show pixel a square of whole window pixels, so a part matches the whole exactly.
void UpdateSharp(const SDL_Rect& part) {
  if (!g_state.sharp) return;
  const int k = g_state.sharpScale;
  const SDL_Rect scaled{part.x * k, part.y * k, part.w * k, part.h * k};
  SDL_SetRenderTarget(g_state.renderer, g_state.sharp);
  SDL_RenderCopy(g_state.renderer, g_state.texture, &part, &scaled);
  SDL_SetRenderTarget(g_state.renderer, nullptr);
}

// Makes the sharp filter's first stage for the area's whole-number scale, or drops it for
// another filter; a new one is filled from the last screen at once.
void MakeSharpStage() {
  const bool sharp = g_state.area.filter == sdl::Filter::kSharp;
  const int k = sharp ? sdl::WholeScale(g_state.area) : 0;
  if (g_state.sharp && k == g_state.sharpScale) return;
  if (g_state.sharp) SDL_DestroyTexture(g_state.sharp);
  g_state.sharp = nullptr;
  g_state.sharpScale = 0;
  if (!sharp) return;
  // Should it fail, the show is filtered linearly all the way: blurred, never missing.
  g_state.sharp = sdl::MakeStage(g_state.renderer, kScreenWidth * k, kScreenHeight * k);
  if (!g_state.sharp) return;
  g_state.sharpScale = k;
  UpdateSharp({0, 0, kScreenWidth, kScreenHeight});
}

// Where the show goes on the window as it is now: a window manager may size a window only
// after it is shown, and a screen may be replaced by a larger one.
void Refit() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(g_state.renderer, &width, &height) != 0) return;
  g_state.area = g_settings.placement.fit(width, height);
  g_state.fillsWindow =
      width == kScreenWidth && height == kScreenHeight &&
      g_state.area == sdl::ShowArea{0, 0, kScreenWidth, kScreenHeight, sdl::Filter::kNearest};
  MakeSharpStage();
  const bool linear = g_state.area.filter == sdl::Filter::kLinear ||
                      (g_state.area.filter == sdl::Filter::kSharp && !g_state.sharp);
  SDL_SetTextureScaleMode(g_state.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// The show whole on black, through the sharp stage where there is one.
void DrawShowWhole() {
  const sdl::ShowArea& area = g_state.area;
  const SDL_Rect place{area.x, area.y, area.width, area.height};
  SDL_RenderClear(g_state.renderer);  // the border black
  SDL_RenderCopy(g_state.renderer, g_state.sharp ? g_state.sharp : g_state.texture, nullptr,
                 &place);
}

void ApplyIcon() {
  const PendingIcon& icon = g_settings.icon;
  if (!g_state.window || !icon.set || g_settings.placement.wholeScreen) return;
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

// ---- The overlay ---------------------------------------------------------------------------

// The overlay's look now; nothing without an overlay.
sdl::OverlayLook CurrentLook() {
  int width = 0, height = 0;
  if (!g_settings.overlay || SDL_GetRendererOutputSize(g_state.renderer, &width, &height) != 0) {
    return {};
  }
  return g_settings.overlay->Look(g_state.area, width, height, Now());
}

// Draws the look over the frame being made.
void DrawLook(const sdl::OverlayLook& look) {
  sdl::DrawOverlay(g_state.renderer, look);
  g_state.shownLook = look;
  g_state.framed = true;
}

// While the show's screen stands still, the overlay may still change (a countdown's next
// second): the frame is then made again whole, so that nothing of the old look stays.
void ShowOverlayChanges() {
  if (!g_state.framed) return;
  const sdl::OverlayLook look = CurrentLook();
  if (look == g_state.shownLook) return;
  DrawShowWhole();
  DrawLook(look);
  SDL_RenderPresent(g_state.renderer);
}

// The sooner of two waits in milliseconds, where -1 is no limit.
int Sooner(int a, int b) {
  return a < 0 ? b : b < 0 ? a : std::min(a, b);
}

bool FromVisitor(InputEvent::Kind kind) {
  return kind == InputEvent::kMouseDown || kind == InputEvent::kMouseUp ||
         kind == InputEvent::kMouseMove || kind == InputEvent::kKeyDown ||
         kind == InputEvent::kKeyUp;
}

// Hands what the visitor did to the overlay, whose answer waits in `pending`; false when
// there is no overlay to ask.
bool ThroughOverlay(const InputEvent& event, const InputEvent& shown) {
  if (!g_settings.overlay || !FromVisitor(event.kind)) return false;
  std::vector<InputEvent> answer;
  g_settings.overlay->Filter(event, shown, Now(), &answer);
  for (const InputEvent& given : answer) {
    if (given.kind != InputEvent::kNone) g_state.pending.push_back(given);
  }
  return true;
}

// ---- Input ---------------------------------------------------------------------------------

// The next event, in show pixels; with `wait`, waiting for it, but no longer than until the
// idle watch has something due.
InputEvent NextEvent(bool wait) {
  sdl::IdleWatch* idle = g_settings.idle;
  for (;;) {
    if (!g_state.pending.empty()) {
      const InputEvent event = g_state.pending.front();
      g_state.pending.pop_front();
      return event;
    }
    if (idle) {
      for (const InputEvent& due : idle->TakeDue(Now())) g_state.pending.push_back(due);
      if (!g_state.pending.empty()) continue;
    }
    if (wait) ShowOverlayChanges();
    const int lifeLimit = g_settings.life ? g_settings.life->LoopTurned(Now()) : -1;
    const int overlayWait = g_settings.overlay ? g_settings.overlay->WaitMilliseconds(Now()) : -1;
    const int limit =
        !wait ? 0
              : Sooner(Sooner(idle ? idle->WaitMilliseconds(Now()) : -1, lifeLimit), overlayWait);
    const InputEvent event = sdl::WaitInput(g_state.window, limit);
    if (event.kind == InputEvent::kExpose) Refit();
    if (idle) idle->Saw(event, Now());
    const InputEvent shown = sdl::ToShow(g_state.area, event);
    if (ThroughOverlay(event, shown)) continue;
    // A press beside the show, or nothing before the idle watch falls due: look again.
    if (shown.kind != InputEvent::kNone || (!wait && event.kind == InputEvent::kNone)) {
      return shown;
    }
  }
}

}  // namespace

namespace sdl {

void SetPlacement(const Placement& placement) {
  g_settings.placement = placement;
  if (!g_settings.placement.fit) g_settings.placement.fit = FitKeepingShape;
}

void SetIdleWatch(IdleWatch* watch) {
  g_settings.idle = watch;
}

void SetLifeSigns(LifeSigns* signs) {
  g_settings.life = signs;
}

void SetOverlay(Overlay* overlay) {
  g_settings.overlay = overlay;
}

}  // namespace sdl

bool Open(std::string* error) {
  if (g_state.open) return true;
  const sdl::Placement& placement = g_settings.placement;
  if (placement.holdScreenSaver) SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (!sdl::StartVideo(error)) return false;
  g_state.open = true;
  if (placement.holdScreenSaver) SDL_DisableScreenSaver();  // over SDL_VIDEO_ALLOW_SCREENSAVER
  // A window manager's close (Alt+F4) then sends one close, not a window close and a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (!CreateWindowAndRenderer(error)) return false;
  SDL_RaiseWindow(g_state.window);  // take the keyboard: nobody else uses a kiosk's screen
  Refit();
  sdl::ShowBlack(g_state.renderer);
  ApplyIcon();
  if (g_settings.idle) g_settings.idle->Start(Now());
  sdl::StartChime();
  return true;
}

void Close() {
  sdl::StopChime();
  if (g_state.sharp) SDL_DestroyTexture(g_state.sharp);
  sdl::StopWindow(g_state.window, g_state.renderer, g_state.texture, g_state.arrow);
  if (g_state.open) SDL_Quit();
  g_state = State{};
}

// ---- Showing the screen --------------------------------------------------------------------

// Only the changed rectangle goes into the texture. When the show is the whole window and the
// renderer is the software one, which draws into the window's own surface and so keeps the
// last frame, only that rectangle is copied there too. Otherwise the show is drawn whole on
// black: any other renderer's buffer is undefined after a present, and smooth scaling of a
// part would show seams at its edges. The sharp stage's whole-number part has no seams, so
// only the changed rectangle is scaled into it.
void Present(const engine::Surface& screen, const engine::Rect& changed) {
  SDL_Rect part;
  if (!sdl::CopyToTexture(g_state.texture, screen, changed, &part)) return;
  UpdateSharp(part);
  const sdl::OverlayLook look = CurrentLook();  // one that changed needs the whole frame made
  if (g_state.keepsFrame && g_state.fillsWindow && look == g_state.shownLook) {
    SDL_RenderCopy(g_state.renderer, g_state.texture, &part, &part);
  } else {
    DrawShowWhole();
  }
  DrawLook(look);
  SDL_RenderPresent(g_state.renderer);
  if (g_settings.life) g_settings.life->FrameShown();
}

void SetIcon(const engine::Surface& image, const std::vector<bool>& opaque) {
  const std::size_t count = std::size_t(std::max(image.width, 0)) * std::max(image.height, 0);
  if (count == 0 || image.pixels.size() != count || opaque.size() != count) return;
  g_settings.icon = {true, image, opaque};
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
  return NextEvent(true);
}

bool PollEvent(InputEvent* event) {
  if (!g_state.open) return false;
  *event = NextEvent(false);
  return event->kind != InputEvent::kNone;
}

}  // namespace dovra::display
