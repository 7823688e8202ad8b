// The headless display: the screen kept in memory and input injected by tests, for running a
// whole program inside a test process.
#include <algorithm>
#include <deque>
#include <vector>

#include "display/display.h"
#include "display/headless.h"

namespace dovra {
namespace {

struct Headless {
  std::deque<headless::Step> steps;
  std::deque<display::InputEvent> input;
  engine::Surface presented{display::kScreenWidth, display::kScreenHeight, 0};
  engine::Rect lastChange;
  int beeps = 0;
};

Headless& H() {
  static Headless headless;
  return headless;
}

void Inject(display::InputEvent::Kind kind, int x, int y, bool shift) {
  display::InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.shift = shift;
  H().input.push_back(e);
}

}  // namespace

namespace display {

bool Open(std::string* /*error*/) {
  return true;
}
void Close() {}

// Only the changed rectangle is copied, as a real display would: a change that the compositor
// failed to report shows up as a stale pixel in LastPresented.
void Present(const engine::Surface& screen, const engine::Rect& changed) {
  engine::Surface& shown = H().presented;
  engine::Rect r = engine::Intersect(changed, shown.bounds());
  for (int y = r.top; y < r.bottom; ++y)
    std::copy(screen.row(y) + r.left, screen.row(y) + r.right, shown.row(y) + r.left);
  H().lastChange = changed;
}

InputEvent WaitEvent() {
  Headless& h = H();
  // The program is idle: the next step runs. What it posted or invalidated is handled before
  // the step after it runs.
  if (h.input.empty() && !h.steps.empty()) {
    headless::Step step = std::move(h.steps.front());
    h.steps.pop_front();
    step();
    if (h.input.empty()) return InputEvent{};
  }
  if (h.input.empty()) {
    InputEvent close;
    close.kind = InputEvent::kClose;
    return close;
  }
  InputEvent e = h.input.front();
  h.input.pop_front();
  return e;
}

bool PollEvent(InputEvent* event) {
  if (H().input.empty()) return false;
  *event = H().input.front();
  H().input.pop_front();
  return true;
}

void Beep() {
  ++H().beeps;
}
void SetIcon(const engine::Surface& /*image*/, const std::vector<bool>& /*opaque*/) {}
void ShowArrowCursor() {}

}  // namespace display

namespace headless {

void Reset() {
  H() = Headless{};
}
void AddStep(Step step) {
  H().steps.push_back(std::move(step));
}

void Click(int x, int y, bool shift) {
  Press(x, y, shift);
  Release(x, y);
}
void Press(int x, int y, bool shift) {
  Inject(display::InputEvent::kMouseDown, x, y, shift);
}
void Release(int x, int y) {
  Inject(display::InputEvent::kMouseUp, x, y, false);
}

void Key(unsigned vk, bool shift, bool alt, bool repeat) {
  display::InputEvent e;
  e.kind = display::InputEvent::kKeyDown;
  e.vk = vk;
  e.shift = shift;
  e.alt = alt;
  e.repeat = repeat;
  H().input.push_back(e);
  e.kind = display::InputEvent::kKeyUp;
  e.repeat = false;
  H().input.push_back(e);
}

const engine::Surface& LastPresented() {
  return H().presented;
}
engine::Rect LastPresentedChange() {
  return H().lastChange;
}
int BeepCount() {
  return H().beeps;
}

}  // namespace headless
}  // namespace dovra
