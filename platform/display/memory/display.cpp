// The memory display: the screen kept in memory and input injected by a scenario, for running
// a whole program inside a test's process or the checker's.
#include <algorithm>
#include <deque>
#include <vector>

#include "display/display.h"
#include "display/memory/memory.h"

namespace dovra {
namespace {

struct Memory {
  std::deque<memory::Step> steps;
  std::deque<display::InputEvent> input;
  engine::Surface presented{display::kScreenWidth, display::kScreenHeight, 0};
  engine::Rect lastChange;
  int beeps = 0;
};

Memory& M() {
  static Memory memory;
  return memory;
}

void Inject(display::InputEvent::Kind kind, int x, int y, bool shift) {
  display::InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.shift = shift;
  M().input.push_back(e);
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
  engine::Surface& shown = M().presented;
  engine::Rect r = engine::Intersect(changed, shown.bounds());
  for (int y = r.top; y < r.bottom; ++y)
    std::copy(screen.row(y) + r.left, screen.row(y) + r.right, shown.row(y) + r.left);
  M().lastChange = changed;
}

InputEvent WaitEvent() {
  Memory& m = M();
  // The program is idle: the next step runs. What it posted or invalidated is handled before
  // the step after it runs.
  if (m.input.empty() && !m.steps.empty()) {
    memory::Step step = std::move(m.steps.front());
    m.steps.pop_front();
    step();
    if (m.input.empty()) return InputEvent{};
  }
  if (m.input.empty()) {
    InputEvent close;
    close.kind = InputEvent::kClose;
    return close;
  }
  InputEvent e = m.input.front();
  m.input.pop_front();
  return e;
}

bool PollEvent(InputEvent* event) {
  if (M().input.empty()) return false;
  *event = M().input.front();
  M().input.pop_front();
  return true;
}

void Beep() {
  ++M().beeps;
}
void SetIcon(const engine::Surface& /*image*/, const std::vector<bool>& /*opaque*/) {}
void ShowArrowCursor() {}

}  // namespace display

namespace memory {

void Reset() {
  M() = Memory{};
}
void AddStep(Step step) {
  M().steps.push_back(std::move(step));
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
  M().input.push_back(e);
  e.kind = display::InputEvent::kKeyUp;
  e.repeat = false;
  M().input.push_back(e);
}

const engine::Surface& LastPresented() {
  return M().presented;
}
engine::Rect LastPresentedChange() {
  return M().lastChange;
}
int BeepCount() {
  return M().beeps;
}

}  // namespace memory
}  // namespace dovra
