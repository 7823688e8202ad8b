// The SDL display: one SDL2 window, placed as the program asked before opening it
// (control.h). The player's is a borderless 640 x 480 window at the screen's top-left corner;
// the kiosk's covers the whole screen with the show fitted into it on black. Either way the
// visitor's touches and clicks come back in show pixels. Frames are drawn in software into
// the window's own surface, and only what changed is scaled and sent to the screen. Starting
// the video, the input, the key map, the chime, the window surface and the scaler are the
// files beside this one; this file owns the window and what it shows.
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
#include "display/sdl/stretch.h"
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
  SDL_Cursor* arrow = nullptr;
  sdl::ShowArea area;       // where the show is on the window now
  sdl::Axis columns, rows;  // how the area's pixels are made from the show's
  int windowWidth = 0, windowHeight = 0;
  // The show's screen as last presented: the program hands over only what changed.
  engine::Surface show{kScreenWidth, kScreenHeight, 0};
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

bool CreateWindow(std::string* error) {
  sdl::PrepareWindowSurface();
  g_state.window = MakeWindow(g_settings.placement.wholeScreen);
  if (!g_state.window) return Fail(error, "cannot create the window");
  std::uint32_t opaque = 0;
  if (!sdl::WindowSurface(g_state.window, &opaque)) return Fail(error, "cannot draw in the window");
  return true;
}

// Draws the window pixels of `part` (window coordinates) that belong to the show.
void DrawShow(SDL_Surface* surface, std::uint32_t opaque, const engine::Rect& part) {
  const sdl::ShowArea& a = g_state.area;
  engine::Rect inArea = engine::Intersect(part, {a.x, a.y, a.x + a.width, a.y + a.height});
  inArea = engine::Intersect(inArea, {0, 0, surface->w, surface->h});
  if (inArea.empty()) return;
  auto* origin = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                  std::size_t(a.y) * surface->pitch) +
                 a.x;
  const engine::Rect local{inArea.left - a.x, inArea.top - a.y, inArea.right - a.x,
                           inArea.bottom - a.y};
  sdl::Stretch(g_state.show, g_state.columns, g_state.rows, local, origin,
               surface->pitch / int(sizeof(std::uint32_t)), opaque);
}

// The whole window: black around the show, the show, and the overlay's look over it.
void DrawWhole(SDL_Surface* surface, std::uint32_t opaque, const sdl::OverlayLook& look) {
  const sdl::ShowArea& a = g_state.area;
  const int w = surface->w, h = surface->h;
  sdl::FillBlack(surface, opaque, {0, 0, w, a.y});
  sdl::FillBlack(surface, opaque, {0, a.y + a.height, w, h});
  sdl::FillBlack(surface, opaque, {0, a.y, a.x, a.y + a.height});
  sdl::FillBlack(surface, opaque, {a.x + a.width, a.y, w, a.y + a.height});
  DrawShow(surface, opaque, {0, 0, w, h});
  sdl::DrawOverlay(surface, look, opaque);
  g_state.shownLook = look;
}

// The look the overlay has now; nothing without an overlay.
sdl::OverlayLook CurrentLook() {
  if (!g_settings.overlay) return {};
  return g_settings.overlay->Look(g_state.area, g_state.windowWidth, g_state.windowHeight, Now());
}

// Shows the whole frame again, with the overlay's `look`; before the first frame, black.
void ShowWhole(const sdl::OverlayLook& look) {
  std::uint32_t opaque = 0;
  SDL_Surface* surface = sdl::WindowSurface(g_state.window, &opaque);
  if (!surface) return;
  if (g_state.framed) {
    DrawWhole(surface, opaque, look);
  } else {
    sdl::FillBlack(surface, opaque, {0, 0, surface->w, surface->h});
  }
  sdl::SendToScreen(g_state.window, {});
}

// Where the show goes on the window as it is now: a window manager may size a window only
// after it is shown, and a screen may be replaced by a larger one.
void Refit() {
  std::uint32_t opaque = 0;
  SDL_Surface* surface = sdl::WindowSurface(g_state.window, &opaque);
  if (!surface) return;
  const sdl::ShowArea area = g_settings.placement.fit(surface->w, surface->h);
  if (area == g_state.area && surface->w == g_state.windowWidth &&
      surface->h == g_state.windowHeight && !g_state.columns.first.empty()) {
    return;
  }
  g_state.area = area;
  g_state.windowWidth = surface->w;
  g_state.windowHeight = surface->h;
  const int whole = sdl::WholeScale(area);
  g_state.columns = sdl::MakeAxis(kScreenWidth, area.width, whole, area.filter);
  g_state.rows = sdl::MakeAxis(kScreenHeight, area.height, whole, area.filter);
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

// While the show's screen stands still, the overlay may still change (a countdown's next
// second): the frame is then made again whole, so that nothing of the old look stays.
void ShowOverlayChanges() {
  if (!g_state.framed) return;
  const sdl::OverlayLook look = CurrentLook();
  if (look == g_state.shownLook) return;
  ShowWhole(look);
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
    if (event.kind == InputEvent::kExpose) {
      Refit();
      ShowWhole(CurrentLook());
    }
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
  if (!CreateWindow(error)) return false;
  SDL_RaiseWindow(g_state.window);  // take the keyboard: nobody else uses a kiosk's screen
  Refit();
  ShowWhole({});  // black until the first frame
  ApplyIcon();
  if (g_settings.idle) g_settings.idle->Start(Now());
  sdl::StartChime();
  return true;
}

void Close() {
  sdl::StopChime();
  sdl::StopWindow(g_state.window, g_state.arrow);
  if (g_state.open) SDL_Quit();
  g_state = State{};
}

// ---- Showing the screen --------------------------------------------------------------------

// Keeps the changed rectangle of the screen, then scales into the window only the window
// pixels made from it and sends only those to the screen. A look of the overlay that changed
// needs the whole frame made again, so that nothing of the old look stays; one that stayed is
// drawn again over what was redrawn.
void Present(const engine::Surface& screen, const engine::Rect& changed) {
  const engine::Rect r = engine::Intersect(changed, {0, 0, std::min(screen.width, kScreenWidth),
                                                     std::min(screen.height, kScreenHeight)});
  std::uint32_t opaque = 0;
  SDL_Surface* surface = sdl::WindowSurface(g_state.window, &opaque);
  if (r.empty() || !surface) return;
  for (int y = r.top; y < r.bottom; ++y) {
    std::copy_n(screen.row(y) + r.left, r.width(), g_state.show.row(y) + r.left);
  }
  const sdl::OverlayLook look = CurrentLook();
  if (!g_state.framed || !(look == g_state.shownLook)) {
    g_state.framed = true;
    DrawWhole(surface, opaque, look);
    sdl::SendToScreen(g_state.window, {});
  } else {
    int left = 0, right = 0, top = 0, bottom = 0;
    sdl::Reach(g_state.columns, r.left, r.right, &left, &right);
    sdl::Reach(g_state.rows, r.top, r.bottom, &top, &bottom);
    const sdl::ShowArea& a = g_state.area;
    engine::Rect part{a.x + left, a.y + top, a.x + right, a.y + bottom};
    DrawShow(surface, opaque, part);
    if (!look.empty()) {
      sdl::DrawOverlay(surface, look, opaque);
      part =
          engine::Intersect(engine::Union(part, sdl::Extent(look)), {0, 0, surface->w, surface->h});
    }
    // A change too small to reach a window pixel of a shrunk show sends nothing; an empty
    // rectangle would send the whole window.
    if (!part.empty()) sdl::SendToScreen(g_state.window, part);
  }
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
