// MessageBox: a modal box with a caption, a text and an OK button, centred on the screen.
#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "display/display.h"
#include "engine/font.h"
#include "user/canvas.h"
#include "user/controls.h"
#include "user/message_box.h"
#include "user/modal.h"
#include "user/window.h"

namespace dovra::user {
namespace {

constexpr const char* kMessageBoxClass = "#MESSAGEBOX";
constexpr DWORD kBoxStyle = WS_POPUP | kStyleCaption;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 72, kButtonHeight = 26;

struct BoxState {
  std::vector<std::string> lines;
  bool done = false;
};

BoxState* BoxStateOf(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? static_cast<BoxState*>(w->extra.get()) : nullptr;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.empty()) lines.push_back("");
  return lines;
}

void PaintBox(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  Canvas c = CanvasOf(Find(hwnd));
  int y = kMargin, height = engine::SystemFontMetrics().height;
  for (const std::string& line : BoxStateOf(hwnd)->lines) {
    c.Text(kMargin, y, line, colours::kBlack);
    y += height;
  }
  EndPaint(hwnd, &ps);
}

LRESULT BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  BoxState* state = BoxStateOf(hwnd);
  switch (message) {
    case WM_PAINT:
      if (state)
        PaintBox(hwnd);
      else
        DefWindowProc(hwnd, message, wParam, lParam);
      return 0;
    case WM_COMMAND:  // OK, Enter, Escape: the box has one answer
    case WM_CLOSE:
      if (state) state->done = true;
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

engine::Rect BoxRect(const std::vector<std::string>& lines) {
  int textWidth = 0;
  for (const std::string& line : lines) {
    textWidth = std::max(textWidth, engine::TextWidth(line.data(), int(line.size())));
  }
  int clientWidth = std::max(textWidth, kButtonWidth) + 2 * kMargin;
  clientWidth = std::max(clientWidth, 180);
  int clientHeight =
      int(lines.size()) * engine::SystemFontMetrics().height + kButtonHeight + 3 * kMargin;
  WindowSize size = WindowSizeFor(kBoxStyle, clientWidth, clientHeight);
  int width = std::min(size.width, display::kScreenWidth);
  int height = std::min(size.height, display::kScreenHeight);
  int x = (display::kScreenWidth - width) / 2, y = (display::kScreenHeight - height) / 2;
  return {x, y, x + width, y + height};
}

HWND CreateBox(const std::string& text, const char* caption) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterInternalClass(kMessageBoxClass, BoxProc, GetStockObject(WHITE_BRUSH));
    RegisterControlClasses();
  }
  auto state = std::make_shared<BoxState>();
  state->lines = Lines(text);
  engine::Rect r = BoxRect(state->lines);
  HWND box = CreateWindow(kMessageBoxClass, caption, kBoxStyle, r.left, r.top, r.width(),
                          r.height(), 0, 0, 0, nullptr);
  Window* w = Find(box);
  if (!w) return 0;
  w->extra = state;
  int clientWidth = w->client.width(), clientHeight = w->client.height();
  CreateWindow(kButtonClass, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
               (clientWidth - kButtonWidth) / 2, clientHeight - kMargin - kButtonHeight,
               kButtonWidth, kButtonHeight, box, HMENU(IDOK), 0, nullptr);
  return box;
}

}  // namespace

int CloseMessageBoxes() {
  std::vector<HWND> boxes;
  for (HWND hwnd : ZOrder()) {
    Window* w = Find(hwnd);
    if (w && w->cls && w->cls->name == kMessageBoxClass && !w->destroying) boxes.push_back(hwnd);
  }
  // Destroyed now rather than when each loop ends, so that the focus leaves them before any
  // further key is aimed; MessageBox's own DestroyWindow then finds the box gone.
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
    SendMessage(*it, WM_COMMAND, IDOK, 0);
    DestroyWindow(*it);
  }
  return int(boxes.size());
}

}  // namespace dovra::user

using namespace dovra::user;

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT /*uType*/) {
  // Without a caption of its own, the box is titled "Error".
  std::string text = lpText ? lpText : "";
  HWND box = CreateBox(text, lpCaption ? lpCaption : "Error");
  if (!box) return 0;
  auto state = std::static_pointer_cast<BoxState>(Find(box)->extra);
  // A box with no owner disables no window: the windows beneath still take clicks.
  EnableWindow(hWnd, FALSE);
  ShowWindow(box, SW_SHOWNORMAL);
  SetFocus(GetDlgItem(box, IDOK));
  RunModalLoop(box, &state->done);
  EnableWindow(hWnd, TRUE);
  DestroyWindow(box);
  return IDOK;
}
