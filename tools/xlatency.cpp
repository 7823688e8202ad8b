// xlatency: what a visitor waits for, measured on a real X display.
//
//   xlatency start RUNS -- PROGRAM    start PROGRAM RUNS times; each time, the milliseconds from
//                                     starting it to a modal frame on the screen (the title
//                                     dialog); the program is then stopped
//   xlatency click RUNS X Y BX BY     with a program already showing a page: click (X, Y), time
//                                     until the screen changes, click (BX, BY) to go back; RUNS
//                                     times
//   xlatency shift-click RUNS X Y BX BY
//                                     Shift-click (X, Y) and then (BX, BY), two points of other
//                                     show pixels, timing each change of the read-out; RUNS times
// Before the mode, --area X Y W H says where the show is on the screen (a kiosk's scaled
// show; by default the player's 640 x 480 at the top-left corner): the rows sampled to see a
// change are the same rows of the show, wherever it is.
// Prints each time and the median. The clicks are made with the XTEST extension, as xdotool
// makes them; the screen is read from the root window, as a visitor sees it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned long kFrameBand = 0x000080;  // the modal frame's band: dark blue
// Rows of the show sampled to see a change, the read-out's among them.
constexpr int kRows[] = {16, 60, 170, 240, 300, 420};

struct Area {
  int x = 0, y = 0, width = 640, height = 480;
} g_area;

double Since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The sampled rows of the screen, pixel by pixel.
std::vector<unsigned long> Sample(Display* d) {
  std::vector<unsigned long> pixels;
  for (int showRow : kRows) {
    const int y = g_area.y + (2 * showRow + 1) * g_area.height / 960;
    XImage* row =
        XGetImage(d, DefaultRootWindow(d), g_area.x, y, g_area.width, 1, AllPlanes, ZPixmap);
    if (!row) continue;
    for (int x = 0; x < g_area.width; ++x) pixels.push_back(XGetPixel(row, x, 0) & 0xFFFFFF);
    XDestroyImage(row);
  }
  return pixels;
}

// Waits up to 10 s for `done`, polling every 100 microseconds; the time taken, or -1.
template <typename Done>
double WaitFor(Clock::time_point t0, Done done) {
  while (Since(t0) < 10000) {
    if (done()) return Since(t0);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return -1;
}

void Click(Display* d, int x, int y) {
  XTestFakeMotionEvent(d, -1, x, y, 0);
  XTestFakeButtonEvent(d, 1, True, 0);
  XTestFakeButtonEvent(d, 1, False, 0);
  XFlush(d);
}

// Holds Shift down, or lets it go, and gives the program time to see it: SDL reads the
// modifiers when it takes the click from its queue, not when the click was made.
void Shift(Display* d, bool down) {
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Shift_L), down, 0);
  XSync(d, False);
  usleep(50000);
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

double StartOnce(Display* d, char** program) {
  Clock::time_point t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(program[0], program);
    _exit(127);
  }
  double ms = WaitFor(t0, [&] {
    std::vector<unsigned long> now = Sample(d);
    return std::find(now.begin(), now.end(), kFrameBand) != now.end();
  });
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  usleep(200000);  // the window gone before the next start
  return ms;
}

double ClickOnce(Display* d, int x, int y, bool shift = false) {
  std::vector<unsigned long> before = Sample(d);
  if (shift) Shift(d, true);
  Clock::time_point t0 = Clock::now();
  Click(d, x, y);
  const double ms = WaitFor(t0, [&] { return Sample(d) != before; });
  if (shift) Shift(d, false);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "xlatency: cannot open the display\n");
    return 1;
  }
  std::vector<double> times;
  if (argc >= 6 && !std::strcmp(argv[1], "--area")) {
    g_area = {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    argc -= 5;
    argv += 5;
  }
  if (argc >= 5 && !std::strcmp(argv[1], "start") && !std::strcmp(argv[3], "--")) {
    for (int i = 0; i < std::atoi(argv[2]); ++i) times.push_back(StartOnce(d, argv + 4));
  } else if (argc == 7 && !std::strcmp(argv[1], "click")) {
    for (int i = 0; i < std::atoi(argv[2]); ++i) {
      times.push_back(ClickOnce(d, std::atoi(argv[3]), std::atoi(argv[4])));
      ClickOnce(d, std::atoi(argv[5]), std::atoi(argv[6]));
      usleep(50000);
    }
  } else if (argc == 7 && !std::strcmp(argv[1], "shift-click")) {
    for (int i = 0; i < std::atoi(argv[2]); ++i) {
      times.push_back(ClickOnce(d, std::atoi(argv[3]), std::atoi(argv[4]), true));
      times.push_back(ClickOnce(d, std::atoi(argv[5]), std::atoi(argv[6]), true));
      usleep(50000);
    }
  } else {
    std::fprintf(stderr,
                 "usage: xlatency [--area X Y W H] start RUNS -- PROGRAM | click RUNS X Y BX BY | "
                 "shift-click RUNS X Y BX BY\n");
    return 2;
  }
  for (double t : times) std::printf("%.2f ms\n", t);
  std::printf("median %.2f ms of %zu\n", Median(times), times.size());
  XCloseDisplay(d);
  return 0;
}
