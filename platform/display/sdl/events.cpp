// Event translation: mouse buttons, keys, the window's close and exposure, and SDL's quit.
#include "display/sdl/events.h"

#include <algorithm>
#include <cstdio>

#include "display/sdl/keys.h"
#include "display/sdl/wait.h"

namespace dovra::display::sdl {
namespace {

InputEvent Mouse(InputEvent::Kind kind, int x, int y) {
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  const SDL_Keymod mod = SDL_GetModState();
  event.shift = (mod & KMOD_SHIFT) != 0;
  event.alt = (mod & KMOD_ALT) != 0;
  return event;
}

InputEvent Key(const SDL_KeyboardEvent& key) {
  InputEvent event;
  event.vk = VirtualKey(key.keysym);
  if (event.vk == 0) return event;  // a key Windows has no code for
  event.kind = key.type == SDL_KEYDOWN ? InputEvent::kKeyDown : InputEvent::kKeyUp;
  event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  event.alt = (key.keysym.mod & KMOD_ALT) != 0;
  event.repeat = key.repeat != 0;
  return event;
}

InputEvent::Kind WindowChange(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return InputEvent::kClose;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return InputEvent::kExpose;
    default:
      return InputEvent::kNone;
  }
}

InputEvent CloseEvent() {
  InputEvent event;
  event.kind = InputEvent::kClose;
  return event;
}

}  // namespace

InputEvent Translate(const SDL_Event& sdl) {
  InputEvent event;
  switch (sdl.type) {
    case SDL_QUIT:  // Ctrl+C or SIGTERM: ask the program to close, as its window would
      event.kind = InputEvent::kClose;
      break;
    case SDL_WINDOWEVENT:
      event.kind = WindowChange(sdl.window);
      break;
    // The renderer SDL keeps behind a window without a surface of its own (on Wayland) lost
    // its pictures: the screen must be shown again.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      event.kind = InputEvent::kExpose;
      break;
    case SDL_MOUSEMOTION:
      return Mouse(InputEvent::kMouseMove, sdl.motion.x, sdl.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive here too, as the left button: a kiosk's touch screen just works.
      if (sdl.button.button != SDL_BUTTON_LEFT) break;
      return Mouse(sdl.type == SDL_MOUSEBUTTONDOWN ? InputEvent::kMouseDown : InputEvent::kMouseUp,
                   sdl.button.x, sdl.button.y);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Key(sdl.key);
    default:
      break;
  }
  return event;
}

InputEvent WaitInput(SDL_Window* window, int timeoutMs) {
  const Uint64 deadline = SDL_GetTicks64() + Uint64(std::max(timeoutMs, 0));
  for (;;) {
    // SDL reads the connection and flushes what the program asked of the window system.
    SDL_PumpEvents();
    SDL_Event sdl;
    while (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      const InputEvent event = Translate(sdl);
      if (event.kind != InputEvent::kNone) return event;
    }
    int left = -1;
    if (timeoutMs >= 0) {
      const Uint64 now = SDL_GetTicks64();
      if (now >= deadline) return {};
      left = int(deadline - now);
    }
    if (!WaitForWindowSystem(window, left)) {
      std::fprintf(stderr, "dovra: lost the display's input: %s\n", SDL_GetError());
      return CloseEvent();
    }
  }
}

}  // namespace dovra::display::sdl
