// The wait on the window system's connection. On X it is the connection's socket, which SDL
// reads whenever it is polled; other window systems are left to SDL's own wait, which sends
// nothing over a second connection.
#include "display/sdl/wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <cerrno>

namespace dovra::display::sdl {
namespace {

// The X connection's socket, or -1 when the window is not on X.
int XConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    return ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return -1;
}

}  // namespace

bool WaitForWindowSystem(SDL_Window* window, int timeoutMs) {
  const int connection = XConnection(window);
  // SDL cannot tell a timeout from a broken queue; only a wait without a limit can fail.
  if (connection < 0) return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1 || timeoutMs >= 0;
  pollfd socket{connection, POLLIN, 0};
  // A signal (SIGTERM, Ctrl+C) ends the wait too: SDL turns it into a quit when next polled.
  if (poll(&socket, 1, timeoutMs) < 0) return errno == EINTR;
  return (socket.revents & POLLNVAL) == 0;
}

}  // namespace dovra::display::sdl
