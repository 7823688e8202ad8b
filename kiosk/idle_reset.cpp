// The idle reset's timing: when it falls due, and the key events it sends.
#include "idle_reset.h"

#include <algorithm>

#include "user/message_box.h"

namespace dovra::kiosk {
namespace {

using display::InputEvent;

bool FromVisitor(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::kMouseDown:
    case InputEvent::kMouseUp:
    case InputEvent::kMouseMove:
    case InputEvent::kKeyDown:
    case InputEvent::kKeyUp:
      return true;
    default:
      return false;
  }
}

}  // namespace

IdleReset::IdleReset(std::chrono::milliseconds after)
    : after_(std::max(after, std::chrono::milliseconds(0))) {}

void IdleReset::Start(Clock::time_point now) {
  last_ = now;
  armed_ = after_.count() > 0;
}

void IdleReset::Saw(const InputEvent& event, Clock::time_point now) {
  if (after_.count() == 0 || !FromVisitor(event)) return;
  last_ = now;
  armed_ = true;
}

int IdleReset::WaitMilliseconds(Clock::time_point now) const {
  if (!armed_) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(last_ + after_ - now);
  return int(std::max<long long>(left.count(), 0));
}

std::optional<IdleReset::Clock::time_point> IdleReset::DueAt() const {
  if (!armed_) return std::nullopt;
  return last_ + after_;
}

std::vector<InputEvent> IdleReset::TakeDue(Clock::time_point now) {
  if (!armed_ || now - last_ < after_) return {};
  armed_ = false;
  // A box would take the key; closed first, it gives the keyboard back to the show.
  user::CloseMessageBoxes();
  InputEvent press;
  press.kind = InputEvent::kKeyDown;
  press.vk = kIdleResetKey;
  InputEvent release = press;
  release.kind = InputEvent::kKeyUp;
  return {press, release};
}

}  // namespace dovra::kiosk
