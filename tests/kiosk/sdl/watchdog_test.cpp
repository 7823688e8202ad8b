// The kiosk's watchdog on the real SDL display, driven on SDL's window-less dummy driver with
// a stand-in for systemd's socket: READY=1 once, after the first frame, however many follow;
// WATCHDOG=1 while the event loop turns, and none while a window's procedure holds it up.
// The program marks its own steps among the notices, so the test reads one ordered record.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "display/sdl/control.h"
#include "kiosk/service_notifier.h"
#include "run_program.h"
#include "support/notify_socket.h"
#include "support/scratch_dir.h"
#include "win16.h"

namespace {

using namespace std::chrono_literals;

// Pings come every 50 ms; a hang of four times that would have sent some.
constexpr const char* kWatchdogUsec = "100000";
constexpr auto kHang = 200ms;

std::string g_socket;

void Mark(const char* step) {
  dovra::test::SendNotice(g_socket, std::string("MARK=") + step);
}

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      Mark("painted");
      return 0;
    }
    case WM_LBUTTONDOWN:  // the hang: nothing returns to the event loop meanwhile
      Mark("hang");
      std::this_thread::sleep_for(kHang);
      Mark("awake");
      InvalidateRect(hwnd, NULL, TRUE);  // a second frame, which must not be READY again
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = instance;
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "Probe";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("Probe", "Probe", WS_POPUP, 0, 0, 640, 480, 0, 0, instance, NULL);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  return int(msg.wParam);
}

namespace dovra::test {
namespace {

void Push(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEBUTTONDOWN) {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = 10;
    event.button.y = 10;
  }
  SDL_PushEvent(&event);
}

std::size_t IndexOf(const std::vector<std::string>& notices, const std::string& notice) {
  return std::size_t(std::find(notices.begin(), notices.end(), notice) - notices.begin());
}

TEST(KioskWatchdog, ReadyOnceAfterTheFirstFrameAndPingsOnlyWhileTheLoopTurns) {
  ScratchDir dir;
  NotifySocket socket;
  g_socket = socket.path();
  ::setenv("NOTIFY_SOCKET", socket.path().c_str(), 1);
  ::setenv("WATCHDOG_USEC", kWatchdogUsec, 1);
  ::unsetenv("WATCHDOG_PID");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  kiosk::ServiceNotifier notifier;
  display::sdl::SetLifeSigns(&notifier);

  // The driver reads the notices as they come and moves the program on: a click once it is
  // ready and has pinged twice, a close once it has pinged twice after waking.
  std::vector<std::string> notices;
  bool drove = false;
  std::thread driver([&] {
    auto until = [&](const std::string& wanted, int times) {
      for (int seen = 0; seen < times;) {
        const auto notice = socket.Next(30s);
        if (!notice) return false;
        notices.push_back(*notice);
        seen += *notice == wanted;
      }
      return true;
    };
    drove = until("READY=1", 1) && until("WATCHDOG=1", 2);
    if (drove) {
      Push(SDL_MOUSEBUTTONDOWN);
      drove = until("MARK=awake", 1) && until("WATCHDOG=1", 2);
    }
    Push(SDL_QUIT);
  });
  const int status = RunProgram("watchdog_test", "");
  driver.join();
  display::sdl::SetLifeSigns(nullptr);
  for (const char* name : {"NOTIFY_SOCKET", "WATCHDOG_USEC", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
    ::unsetenv(name);
  }

  EXPECT_EQ(status, 0);
  ASSERT_TRUE(drove) << ::testing::PrintToString(notices);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "READY=1"), 1);
  EXPECT_LT(IndexOf(notices, "MARK=painted"), IndexOf(notices, "READY=1"));
  const std::size_t hang = IndexOf(notices, "MARK=hang"), awake = IndexOf(notices, "MARK=awake");
  ASSERT_LT(hang, awake);
  for (std::size_t i = hang; i < awake; ++i) {
    EXPECT_NE(notices[i], "WATCHDOG=1") << "a ping while the loop was held up, notice " << i;
  }
  // The second frame came after the hang, and said nothing new.
  EXPECT_NE(std::find(notices.begin() + long(awake), notices.end(), "MARK=painted"),
            notices.end());
}

}  // namespace
}  // namespace dovra::test
