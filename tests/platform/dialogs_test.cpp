// Dialogs and message boxes: modal loops nested in the message that opened them.
#include <gtest/gtest.h>

#include "display/memory/memory.h"
#include "engine/font.h"
#include "hooks/platform_hooks.h"
#include "support/headless_program.h"
#include "support/test_program.h"
#include "user/window.h"

namespace dovra::test {
namespace {

std::vector<UINT> dialogMessages;
std::vector<WPARAM> commands;

BOOL RecordingDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  dialogMessages.push_back(message);
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND) {
    commands.push_back(wParam);
    EndDialog(hDlg, 40 + int(wParam));
    return TRUE;
  }
  return FALSE;
}

// The centre of a window's client area, on the screen.
POINT CentreOf(HWND hwnd) {
  engine::Rect r = user::ClientOnScreen(user::Find(hwnd));
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class DialogsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Log().clear();
    onMessage = nullptr;
    dialogMessages.clear();
    commands.clear();
    owner = CreateTestWindow();
    UpdateWindow(owner);
  }
  void TearDown() override {
    HeadlessTest::TearDown();  // the screen of a failure first, with the owner on it
    DestroyTestWindow(owner);
  }
  HWND owner = 0;
};

struct Closing {
  const char* how;
  std::function<void(HWND okButton)> act;
  WPARAM command;
};

TEST_F(DialogsTest, TitleDialogClosesByEnterEscapeAndItsButton) {
  const Closing ways[] = {
      {"Enter", [](HWND) { memory::Key(VK_RETURN); }, IDOK},
      {"Escape", [](HWND) { memory::Key(VK_ESCAPE); }, IDCANCEL},
      {"Space on the button", [](HWND) { memory::Key(VK_SPACE); }, IDOK},
      {"a click on OK",
       [](HWND ok) {
         POINT p = CentreOf(ok);
         memory::Click(p.x, p.y);
       },
       IDOK},
  };
  for (const Closing& way : ways) {
    SCOPED_TRACE(way.how);
    dialogMessages.clear();
    commands.clear();
    memory::AddStep([&] {
      HWND focus = GetFocus();
      ASSERT_NE(focus, 0u);
      HWND dialog = GetParent(focus);
      EXPECT_EQ(GetParent(dialog), owner);
      EXPECT_EQ(GetDlgItem(dialog, IDOK), focus);  // the default button has the focus
      EXPECT_FALSE(IsWindowEnabled(owner));
      way.act(focus);
    });
    int result = DialogBox(1, "title_dialog", owner, RecordingDlgProc);
    EXPECT_EQ(result, 40 + int(way.command));
    ASSERT_FALSE(dialogMessages.empty());
    EXPECT_EQ(dialogMessages.front(), UINT(WM_INITDIALOG));
    EXPECT_EQ(commands, std::vector<WPARAM>{way.command});
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(user::ZOrder().size(), 1u);  // the dialog is gone
  }
}

TEST_F(DialogsTest, TitleDialogSitsWhereItsTemplateSays) {
  const engine::FontMetrics& m = engine::SystemFontMetrics();
  memory::AddStep([&] {
    HWND dialog = GetParent(GetFocus());
    engine::Rect client = user::ClientOnScreen(user::Find(dialog));
    EXPECT_EQ(client.left, 93 * m.avgCharWidth / 4 + user::kFrameWidth);
    EXPECT_EQ(client.top, 78 * m.height / 8 + user::kFrameWidth);
    EXPECT_EQ(client.width(), 141 * m.avgCharWidth / 4);
    EXPECT_EQ(client.height(), 53 * m.height / 8);
    // A white dialog with its frame, over the grey window.
    EXPECT_EQ(ScreenPixel(client.left + 2, client.bottom - 2), engine::Pixel(255, 255, 255));
    EXPECT_EQ(ScreenPixel(client.left - 1, client.top - 1), 0u);
    POINT ok = CentreOf(GetFocus());
    EXPECT_EQ(ScreenPixel(ok.x - 15, ok.y + 5), engine::Pixel(192, 192, 192));
    memory::Key(VK_RETURN);
  });
  DialogBox(1, "title_dialog", owner, RecordingDlgProc);
}

TEST_F(DialogsTest, DisabledOwnerTakesNoClicksWhileTheDialogIsUp) {
  memory::AddStep([] { memory::Click(10, 10); });
  memory::AddStep([] { memory::Key(VK_RETURN); });
  DialogBox(1, "title_dialog", owner, RecordingDlgProc);
  EXPECT_TRUE(LoggedMessages(WM_LBUTTONDOWN).empty());
}

TEST_F(DialogsTest, ClicksReachTheWindowUnderAMessageBoxAndBoxesNest) {
  int clicks = 0;
  onMessage = [&](HWND, UINT m, WPARAM, LPARAM) {
    if (m != WM_LBUTTONDOWN) return false;
    ++clicks;
    MessageBox(0, clicks == 1 ? "first" : "second", nullptr, MB_OK);
    return true;
  };
  std::vector<std::vector<std::string>> seen;
  auto record = [&] { seen.push_back(testing::OpenMessageBoxTexts()); };
  memory::AddStep([] { memory::Click(10, 10); });
  memory::AddStep([&] {
    record();
    // The box is centred, captioned "Error", and stays above the window it leaves enabled.
    engine::Surface screen = ComposedScreen();
    EXPECT_EQ(screen.at(320, 240), engine::Pixel(255, 255, 255));
    memory::Click(10, 10);
  });
  memory::AddStep([&] {
    record();
    memory::Key(VK_RETURN);
  });
  memory::AddStep([&] {
    record();
    memory::Key(VK_ESCAPE);
  });
  memory::AddStep([&] {
    record();
    PostMessage(GetFocus(), WM_CLOSE, 0, 0);
  });
  RunMessageLoop();
  using Texts = std::vector<std::string>;
  EXPECT_EQ(seen, (std::vector<Texts>{{"first"}, {"first", "second"}, {"first"}, {}}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(DialogsTest, MessageBoxClosesByClickOnOk) {
  int result = 0;
  memory::AddStep([] {
    POINT p = CentreOf(GetFocus());
    memory::Press(p.x, p.y);
  });
  memory::AddStep([&] {
    // Held down, the button is still up and the box with it.
    EXPECT_EQ(testing::OpenMessageBoxTexts().size(), 1u);
    POINT p = CentreOf(GetFocus());
    memory::Release(p.x, p.y);
  });
  result = MessageBox(0, "OpenFile() failed!", nullptr, MB_OK);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(testing::OpenMessageBoxTexts().empty());
}

}  // namespace
}  // namespace dovra::test
