// The message machinery on the memory display: the queue, paints, input and closing.
#include <gtest/gtest.h>

#include "display/memory/memory.h"
#include "support/headless_program.h"
#include "support/test_program.h"

namespace dovra::test {
namespace {

constexpr UINT kPing = 0x0400;  // a message of the test's own

class MessagesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Log().clear();
    onMessage = nullptr;
  }
};

TEST_F(MessagesTest, CreateSendsCreateStructAndUpdateWindowPaintsAtOnce) {
  HINSTANCE seen = 0;
  onMessage = [&](HWND, UINT m, WPARAM, LPARAM l) {
    if (m == WM_CREATE) seen = reinterpret_cast<CREATESTRUCT*>(l)->hInstance;
    return false;
  };
  HWND hwnd = CreateTestWindow();
  EXPECT_EQ(seen, HINSTANCE(1));
  EXPECT_TRUE(LoggedMessages(WM_PAINT).empty());
  UpdateWindow(hwnd);
  EXPECT_EQ(LoggedMessages(WM_PAINT).size(), 1u);
  // The paint validated the window: a second UpdateWindow sends nothing.
  UpdateWindow(hwnd);
  EXPECT_EQ(LoggedMessages(WM_PAINT).size(), 1u);
  EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, kLightGrey));
  DestroyTestWindow(hwnd);
}

TEST_F(MessagesTest, PaintsComeAfterPostedMessagesAndCoalesce) {
  HWND hwnd = CreateTestWindow();
  UpdateWindow(hwnd);
  memory::AddStep([&] {
    InvalidateRect(hwnd, nullptr, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, kPing, 7, 0);
    InvalidateRect(hwnd, nullptr, FALSE);
    Log().clear();
  });
  memory::AddStep([&] {
    EXPECT_EQ(LoggedMessages(), (std::vector<UINT>{kPing, WM_PAINT}));
    PostMessage(hwnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MessagesTest, ClicksAndKeysArriveWithTheirParameters) {
  HWND hwnd = CreateTestWindow();
  memory::AddStep([] {
    memory::Click(300, 200);
    memory::Click(5, 7, /*shift=*/true);
    memory::Key(VK_F3);
    memory::Key(VK_F3, false, false, /*repeat=*/true);
  });
  memory::AddStep([&] { PostMessage(hwnd, WM_CLOSE, 0, 0); });
  RunMessageLoop();

  std::vector<Received> downs, keys;
  for (const Received& r : Log()) {
    if (r.message == WM_LBUTTONDOWN) downs.push_back(r);
    if (r.message == WM_KEYDOWN) keys.push_back(r);
  }
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].wParam, WPARAM(MK_LBUTTON));
  EXPECT_EQ(LOWORD(downs[0].lParam), 300);
  EXPECT_EQ(HIWORD(downs[0].lParam), 200);
  EXPECT_EQ(downs[1].wParam, WPARAM(MK_LBUTTON | MK_SHIFT));
  EXPECT_EQ(LOWORD(downs[1].lParam), 5);
  EXPECT_EQ(HIWORD(downs[1].lParam), 7);
  ASSERT_EQ(keys.size(), 2u);  // the auto-repeat counts too
  EXPECT_EQ(keys[0].wParam, WPARAM(VK_F3));
  EXPECT_EQ(keys[1].wParam, WPARAM(VK_F3));
}

TEST_F(MessagesTest, DisplayCloseAndAltF4CloseTheWindow) {
  for (bool altF4 : {false, true}) {
    SCOPED_TRACE(altF4 ? "Alt+F4" : "the display's close");
    Log().clear();
    memory::Reset();
    HWND hwnd = CreateTestWindow();
    if (altF4) memory::AddStep([] { memory::Key(VK_F4, false, /*alt=*/true); });
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(LoggedMessages(WM_CLOSE).size(), 1u);
    EXPECT_EQ(LoggedMessages(WM_DESTROY).size(), 1u);
  }
}

TEST_F(MessagesTest, DrawingOnOneWindowNeverShowsOverAnother) {
  HWND below = CreateTestWindow();
  UpdateWindow(below);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "Above";
  RegisterClass(&wc);
  HWND above = CreateWindow("Above", "", WS_POPUP, 100, 100, 50, 50, 0, 0, 1, nullptr);
  ShowWindow(above, SW_SHOWNORMAL);
  UpdateWindow(above);

  HDC dc = GetDC(below);
  RECT all{0, 0, 640, 480};
  FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
  ReleaseDC(below, dc);
  EXPECT_TRUE(ScreenAreaIs(100, 100, 150, 150, engine::Pixel(255, 255, 255)));
  EXPECT_EQ(ScreenPixel(99, 99), 0u);

  // Taking the upper window away shows what lies beneath without a paint.
  Log().clear();
  DestroyWindow(above);
  EXPECT_TRUE(ScreenAreaIs(0, 0, 640, 480, 0));
  EXPECT_TRUE(LoggedMessages(WM_PAINT).empty());
  DestroyTestWindow(below);
}

}  // namespace
}  // namespace dovra::test
