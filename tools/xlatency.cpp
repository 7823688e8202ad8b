// xlatency: what a visitor waits for, measured on a real X display.
//
//   xlatency start RUNS -- PROGRAM    start PROGRAM RUNS times; each time, the milliseconds from
//                                     starting it to a modal frame on the screen (the title
//                                     dialog); the program is then stopped
//   xlatency click RUNS X Y BX BY     with a program already showing a page: click (X, Y), time
//                                     until the screen changes, click (BX, BY) to go back; RUNS
//                                     times
// Prints each time and the median. The clicks are made with the XTEST extension, as xdotool
// makes them; the screen is read from the root window, as a visitor sees it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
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
constexpr int kWidth = 640;
constexpr int kRows[] = {60, 170, 240, 300, 420};  // rows sampled to see a change

double Since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The sampled rows of the screen, pixel by pixel.
std::vector<unsigned long> Sample(Display* d) {
  std::vector<unsigned long> pixels;
  for (int y : kRows) {
    XImage* row = XGetImage(d, DefaultRootWindow(d), 0, y, kWidth, 1, AllPlanes, ZPixmap);
    if (!row) continue;
    for (int x = 0; x < kWidth; ++x) pixels.push_back(XGetPixel(row, x, 0) & 0xFFFFFF);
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

double ClickOnce(Display* d, int x, int y) {
  std::vector<unsigned long> before = Sample(d);
  Clock::time_point t0 = Clock::now();
  Click(d, x, y);
  return WaitFor(t0, [&] { return Sample(d) != before; });
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "xlatency: cannot open the display\n");
    return 1;
  }
  std::vector<double> times;
  if (argc >= 5 && !std::strcmp(argv[1], "start") && !std::strcmp(argv[3], "--")) {
    for (int i = 0; i < std::atoi(argv[2]); ++i) times.push_back(StartOnce(d, argv + 4));
  } else if (argc == 7 && !std::strcmp(argv[1], "click")) {
    for (int i = 0; i < std::atoi(argv[2]); ++i) {
      times.push_back(ClickOnce(d, std::atoi(argv[3]), std::atoi(argv[4])));
      ClickOnce(d, std::atoi(argv[5]), std::atoi(argv[6]));
      usleep(50000);
    }
  } else {
    std::fprintf(stderr, "usage: xlatency start RUNS -- PROGRAM | xlatency click RUNS X Y BX BY\n");
    return 2;
  }
  for (double t : times) std::printf("%.2f ms\n", t);
  std::printf("median %.2f ms of %zu\n", Median(times), times.size());
  XCloseDisplay(d);
  return 0;
}
