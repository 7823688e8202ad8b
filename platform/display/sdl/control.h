// What a program may set on the SDL display before opening it, beyond the display interface
// every driver gives. The player sets nothing: it gets a borderless 640 x 480 window at the
// screen's top-left corner. The kiosk starts from that placement and changes only what
// differs for it (the window over the whole screen, its own fit, the screen saver held off),
// and hands over its idle reset and the watch on its life that a service manager keeps.
#pragma once

#include <chrono>
#include <vector>

#include "display/display.h"
#include "display/sdl/show_area.h"

namespace dovra::display::sdl {

struct Placement {
  // A window over the whole screen (the desktop-sized full screen), else one of the show's
  // size at the screen's top-left corner. A window over the whole screen gets no icon: there
  // is no task bar beside it to show one in.
  bool wholeScreen = false;
  // Where the show goes on a window of a given size in pixels; asked again whenever the
  // window is exposed, as a window manager may size the window only after showing it.
  ShowArea (*fit)(int windowWidth, int windowHeight) = FitKeepingShape;
  // Screen blanking and the screen saver held off while the display is open, whatever the
  // environment asks of SDL.
  bool holdScreenSaver = false;
};

// Input that the display makes up by itself while nobody touches the show (the kiosk's idle
// reset). The display tells it what the visitor does and, whenever it waits for input, asks
// it how long it may wait and what has fallen due.
class IdleWatch {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~IdleWatch() = default;

  // The display has opened: the first wait starts.
  virtual void Start(Clock::time_point now) = 0;
  // An event from the window, before it is mapped to show pixels.
  virtual void Saw(const InputEvent& event, Clock::time_point now) = 0;
  // How long the display may wait for input, in milliseconds; -1 for no limit.
  virtual int WaitMilliseconds(Clock::time_point now) const = 0;
  // The events due by now, handed to the program before any further input.
  virtual std::vector<InputEvent> TakeDue(Clock::time_point now) = 0;
};

// What the display tells of its own life, for a service manager that restarts a program that
// hangs (the kiosk's watchdog): each frame put on the screen, and each turn of the event loop.
// A program stuck anywhere else, in a window's procedure say, turns the loop no more.
class LifeSigns {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~LifeSigns() = default;
  // A frame is on the screen.
  virtual void FrameShown() = 0;
  // The event loop looks for input; returns how long, in milliseconds, it may then wait
  // before it must turn again, -1 for no limit.
  virtual int LoopTurned(Clock::time_point now) = 0;
};

// All three take effect when the display next opens and hold until changed.
void SetPlacement(const Placement& placement);
// The watches stay the caller's and must outlive the open display; null for none.
void SetIdleWatch(IdleWatch* watch);
void SetLifeSigns(LifeSigns* signs);

}  // namespace dovra::display::sdl
