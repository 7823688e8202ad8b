// The countdown's timing, the input that answers it, and its bar.
#include "countdown.h"

#include <algorithm>

#include "show_state.h"
#include "text_line.h"

namespace dovra::kiosk {
namespace {

using display::InputEvent;
using std::chrono::milliseconds;

int CeilMilliseconds(Countdown::Clock::duration d) {
  return int(std::max<long long>(std::chrono::ceil<milliseconds>(d).count(), 0));
}

// Only where the reset would change the page: not on the first page, and not while a
// dialog or message box has the keys, as the reset's F1 is then the box's.
bool ShowsBar() {
  return ShownPage() > 0 && PageTakingKeys();
}

}  // namespace

milliseconds CountdownLength(milliseconds resetAfter) {
  return std::min<milliseconds>(std::chrono::seconds(10), resetAfter / 2);
}

std::string CountdownWords(int seconds) {
  return "Touch the screen to keep reading (" + std::to_string(seconds) +
         (seconds == 1 ? " second left)" : " seconds left)");
}

Countdown::Countdown(const IdleReset& reset) : reset_(reset) {}

int Countdown::SecondsLeft(Clock::time_point now) const {
  const std::optional<Clock::time_point> due = reset_.DueAt();
  if (!due || !ShowsBar()) return 0;
  const Clock::duration left = *due - now;
  if (left <= Clock::duration::zero() || left > CountdownLength(reset_.after())) return 0;
  return int(std::chrono::ceil<std::chrono::seconds>(left).count());
}

int Countdown::WaitMilliseconds(Clock::time_point now) const {
  const std::optional<Clock::time_point> due = reset_.DueAt();
  if (!due || !ShowsBar() || now >= *due) return -1;  // the reset's own wait ends there
  const Clock::time_point comes = *due - CountdownLength(reset_.after());
  if (now < comes) return CeilMilliseconds(comes - now);
  // The number shown is the seconds left rounded up: it changes on each whole second left.
  const auto left = std::chrono::ceil<std::chrono::seconds>(*due - now);
  return std::max(CeilMilliseconds(*due - (left - std::chrono::seconds(1)) - now), 1);
}

bool Countdown::Takes(const InputEvent& onWindow) {
  const InputEvent::Kind kind = onWindow.kind;
  if (kind == InputEvent::kMouseDown) holdingButton_ = false;  // a release was lost
  if (holdingButton_ && (kind == InputEvent::kMouseMove || kind == InputEvent::kMouseUp)) {
    holdingButton_ = kind != InputEvent::kMouseUp;
    return true;
  }
  if (heldKey_ != 0 && onWindow.vk == heldKey_ &&
      (kind == InputEvent::kKeyDown || kind == InputEvent::kKeyUp)) {
    if (kind == InputEvent::kKeyUp) heldKey_ = 0;
    return true;
  }
  if (!onScreen_ || (kind != InputEvent::kMouseDown && kind != InputEvent::kKeyDown)) {
    return false;
  }
  onScreen_ = false;
  if (kind == InputEvent::kMouseDown) holdingButton_ = true;
  if (kind == InputEvent::kKeyDown) heldKey_ = onWindow.vk;
  return true;
}

std::shared_ptr<const engine::Surface> Countdown::Words(int seconds, int windowWidth,
                                                        int barHeight) {
  if (words_ && seconds == wordsSeconds_ && windowWidth == wordsWindowWidth_ &&
      barHeight == wordsBarHeight_) {
    return words_;
  }
  const std::string words = CountdownWords(seconds);
  // Letters 45 % of the bar high, smaller where the line would not fit the screen's width.
  int size = std::max(barHeight * 9 / 20, 1);
  const int room = windowWidth * 19 / 20;
  const int width = TextLineWidth(words, size);
  if (width > room) size = std::max(int(std::int64_t(size) * room / width), 1);
  words_ =
      std::make_shared<const engine::Surface>(RenderTextLine(words, size, kBarWords, kBarBlack));
  wordsSeconds_ = seconds;
  wordsWindowWidth_ = windowWidth;
  wordsBarHeight_ = barHeight;
  return words_;
}

void Countdown::AddLook(int windowWidth, int windowHeight, Clock::time_point now,
                        display::sdl::OverlayLook* look) {
  const int seconds = SecondsLeft(now);
  onScreen_ = seconds > 0;
  if (!onScreen_) return;
  // A tenth of the screen high, at least 48 pixels; the rule as thick as the focus ring's
  // yellow.
  const int barHeight = std::min(std::max(windowHeight / 10, 48), windowHeight);
  const int rule = std::max(4, windowHeight / 270);
  const int top = windowHeight - barHeight;
  look->fills.push_back({{0, top, windowWidth, top + rule}, kBarRuleYellow});
  look->fills.push_back({{0, top + rule, windowWidth, windowHeight}, kBarBlack});
  std::shared_ptr<const engine::Surface> words = Words(seconds, windowWidth, barHeight);
  if (words->width > 0) {
    const int x = (windowWidth - words->width) / 2;
    const int y = top + rule + (barHeight - rule - words->height) / 2;
    look->pictures.push_back({x, y, std::move(words)});
  }
}

}  // namespace dovra::kiosk
