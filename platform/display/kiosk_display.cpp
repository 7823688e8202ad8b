// The kiosk's display: one window over the whole screen showing the 640 x 480 screen scaled
// up and centred on black (screen_fit.cpp), touches and clicks mapped back to show pixels,
// the screen saver held off, and the idle reset's key sent when nobody has touched it for a
// while. Starting the video, the input, the key map, the chime and the renderer are the player's
// display's (sdl_*.cpp); this file owns the full-screen window and what it shows.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>

#include "display/display.h"
#include "display/idle_reset.h"
#include "display/kiosk.h"
#include "display/screen_fit.h"
#include "display/sdl/chime.h"
#include "display/sdl/events.h"
#include "display/sdl/screen.h"
#include "display/sdl/video.h"

namespace dovra::display {
namespace {

struct State {
  bool open = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Cursor* arrow = nullptr;
  ScreenFit fit = FitScreen(kScreenWidth, kScreenHeight);
  IdleReset idle;
  std::deque<InputEvent> pending;  // the idle reset's key release, after its press
};

State g_state;
int g_idleResetSeconds = 0;  // set before the display opens, kept across a reopening

IdleReset::Clock::time_point Now() {
  return IdleReset::Clock::now();
}

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
  Close();
  return false;
}

// The desktop-sized full-screen mode: no change of video mode, so the desktop and any other
// screen stay as they are, and leaving is instant. The window is also made borderless at the
// screen's size and place, which is all a full-screen window is on bare X, where no window
// manager is there to honour the full-screen request.
bool CreateWindowAndRenderer(std::string* error) {
  SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayBounds(0, &screen);  // left as the show's size should it fail
  g_state.window =
      SDL_CreateWindow("Dovra", screen.x, screen.y, screen.w, screen.h,
                       SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
  if (!g_state.window) return Fail(error, "cannot create the window");
  if (sdl::StartRenderer(g_state.window, &g_state.renderer, &g_state.texture, error)) return true;
  Close();
  return false;
}

// Where the screen goes on the window as it is now: a window manager may size a full-screen
// window only after it is shown, and a screen may be replaced by a larger one.
void Refit() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(g_state.renderer, &width, &height) != 0) return;
  g_state.fit = FitScreen(width, height);
  SDL_SetTextureScaleMode(g_state.texture,
                          g_state.fit.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// Mouse positions (touches come as the mouse too) in show pixels. A press on the black
// border goes nowhere; a release or a move there keeps its place beyond the screen's edge,
// so that a button held down sees the pointer leave it.
InputEvent ToShowScreen(InputEvent event) {
  if (event.kind != InputEvent::kMouseDown && event.kind != InputEvent::kMouseUp &&
      event.kind != InputEvent::kMouseMove) {
    return event;
  }
  const ShowPoint point = ToShow(g_state.fit, event.x, event.y);
  if (event.kind == InputEvent::kMouseDown && !point.inside) return InputEvent{};
  event.x = point.x;
  event.y = point.y;
  return event;
}

// The next event, waiting at most until the idle reset falls due.
InputEvent NextEvent(bool wait) {
  for (;;) {
    if (!g_state.pending.empty()) {
      const InputEvent event = g_state.pending.front();
      g_state.pending.pop_front();
      return event;
    }
    for (const InputEvent& key : g_state.idle.TakeDue(Now())) g_state.pending.push_back(key);
    if (!g_state.pending.empty()) continue;
    const InputEvent event = sdl::WaitInput(wait ? g_state.idle.WaitMilliseconds(Now()) : 0);
    if (event.kind == InputEvent::kExpose) Refit();
    g_state.idle.Saw(event, Now());
    const InputEvent mapped = ToShowScreen(event);
    // A press on the border, or nothing before the idle reset falls due: look again.
    if (mapped.kind != InputEvent::kNone || (!wait && event.kind == InputEvent::kNone)) {
      return mapped;
    }
  }
}

}  // namespace

void SetIdleReset(int seconds) {
  g_idleResetSeconds = std::max(seconds, 0);
}

bool Open(std::string* error) {
  if (g_state.open) return true;
  // Screen blanking and the screen saver are held off while the show runs.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (!sdl::StartVideo(error)) return false;
  g_state.open = true;
  SDL_DisableScreenSaver();
  // A window manager's close (Alt+F4) then sends one close, not a window close and a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (!CreateWindowAndRenderer(error)) return false;
  SDL_RaiseWindow(g_state.window);
  Refit();
  sdl::ShowBlack(g_state.renderer);
  g_state.idle.Start(std::chrono::seconds(g_idleResetSeconds), Now());
  sdl::StartChime();
  return true;
}

void Close() {
  sdl::StopChime();
  sdl::StopWindow(g_state.window, g_state.renderer, g_state.texture, g_state.arrow);
  if (g_state.open) SDL_Quit();
  g_state = State{};
}

// Only the changed rectangle is uploaded; the texture keeps the rest. The scaled picture is
// drawn whole each time: smooth scaling of a part would show seams at its edges.
void Present(const engine::Surface& screen, const engine::Rect& changed) {
  SDL_Rect area;
  if (!sdl::CopyToTexture(g_state.texture, screen, changed, &area)) return;
  const SDL_Rect place{g_state.fit.x, g_state.fit.y, g_state.fit.width, g_state.fit.height};
  SDL_RenderClear(g_state.renderer);  // the border black
  SDL_RenderCopy(g_state.renderer, g_state.texture, nullptr, &place);
  SDL_RenderPresent(g_state.renderer);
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

void Beep() {
  sdl::PlayChime();
}

void ShowArrowCursor() {
  if (!g_state.open) return;
  sdl::ShowArrow(&g_state.arrow);
}

// A full-screen kiosk has no title bar or task bar to show an icon in.
void SetIcon(const engine::Surface& /*image*/, const std::vector<bool>& /*opaque*/) {}

}  // namespace dovra::display
