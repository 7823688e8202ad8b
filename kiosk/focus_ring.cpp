// The focus ring's keys and its look.
#include "focus_ring.h"

#include <algorithm>
#include <cstdint>

#include "show_state.h"
#include "win16.h"

namespace dovra::kiosk {
namespace {

using display::InputEvent;
using display::kScreenHeight;
using display::kScreenWidth;
using display::sdl::OverlayLook;
using display::sdl::ShowArea;

// ceil(a / b) for b > 0, whatever the sign of a.
int CeilDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return int((a % b != 0 && a > 0) ? q + 1 : q);
}

// The first window pixel, along one axis, whose centre lies on show pixel `at` or beyond:
// the window pixels from Edge(left) to Edge(right) are exactly those whose touches land in
// show pixels left to right, as the display maps them.
int Edge(int at, int start, int size, int showSize) {
  return start + CeilDiv(2 * std::int64_t(size) * at - showSize, 2 * std::int64_t(showSize));
}

engine::Rect OnWindow(const RECT& region, const ShowArea& area) {
  return {Edge(region.left, area.x, area.width, kScreenWidth),
          Edge(region.top, area.y, area.height, kScreenHeight),
          Edge(region.right, area.x, area.width, kScreenWidth),
          Edge(region.bottom, area.y, area.height, kScreenHeight)};
}

engine::Rect Shrunk(const engine::Rect& r, int by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// A frame `thickness` wide just inside `outer`, as four rectangles.
void AddFrame(const engine::Rect& outer, int thickness, std::uint32_t colour,
              std::vector<OverlayLook::Fill>* fills) {
  const engine::Rect& o = outer;
  const int t = thickness;
  fills->push_back({{o.left, o.top, o.right, o.top + t}, colour});
  fills->push_back({{o.left, o.bottom - t, o.right, o.bottom}, colour});
  fills->push_back({{o.left, o.top + t, o.left + t, o.bottom - t}, colour});
  fills->push_back({{o.right - t, o.top + t, o.right, o.bottom - t}, colour});
}

// The ring lies outside the pixels that take the hotspot's touches. Where that would take it
// off the window (a hotspot along the screen's edge) it moves in over the hotspot instead.
engine::Rect RingOutside(const engine::Rect& touch, int width, int windowWidth, int windowHeight) {
  engine::Rect outer{std::max(touch.left - width, 0), std::max(touch.top - width, 0),
                     std::min(touch.right + width, windowWidth),
                     std::min(touch.bottom + width, windowHeight)};
  outer.right = std::max(outer.right, outer.left + 2 * width);
  outer.bottom = std::max(outer.bottom, outer.top + 2 * width);
  return outer;
}

}  // namespace

FocusRing::Action FocusRing::ActionOf(const InputEvent& key) {
  if (key.alt) return kPass;
  switch (key.vk) {
    case VK_TAB:
      return key.shift ? kPrevious : kNext;
    case VK_RIGHT:
    case VK_DOWN:
      return kNext;
    case VK_LEFT:
    case VK_UP:
      return kPrevious;
    case VK_RETURN:
    case VK_SPACE:
      return kFollow;
    default:
      return kPass;
  }
}

bool FocusRing::Follow() {
  const Page* page = PageTakingKeys();
  if (!page) {
    page_ = -1;
    spots_.clear();
    index_ = -1;
    return false;
  }
  std::vector<LiveHotspot> spots = LiveHotspots(*page);
  if (ShownPage() != page_ || spots != spots_) {
    page_ = ShownPage();
    spots_ = std::move(spots);
    index_ = -1;
  }
  return true;
}

void FocusRing::Move(int step) {
  const int count = int(spots_.size());
  if (count == 0) return;
  if (index_ < 0) {
    index_ = step > 0 ? 0 : count - 1;
  } else {
    index_ = (index_ + step + count) % count;
  }
}

// A key press the ring uses; false for one the show is to have.
bool FocusRing::Take(const InputEvent& key, std::vector<InputEvent>* out) {
  const Action action = ActionOf(key);
  if (action == kPass || !Follow()) return false;
  if (action == kFollow) {
    if (index_ < 0) return false;  // nothing in focus: Enter and Space are the show's
    if (!key.repeat) {             // a key held down follows once
      InputEvent click;
      click.x = spots_[std::size_t(index_)].click.x;
      click.y = spots_[std::size_t(index_)].click.y;
      click.kind = InputEvent::kMouseDown;
      out->push_back(click);
      click.kind = InputEvent::kMouseUp;
      out->push_back(click);
    }
  } else {
    Move(action == kNext ? 1 : -1);
  }
  if (std::find(heldKeys_.begin(), heldKeys_.end(), key.vk) == heldKeys_.end()) {
    heldKeys_.push_back(key.vk);
  }
  return true;
}

void FocusRing::Filter(const InputEvent& onWindow, const InputEvent& inShow,
                       std::vector<InputEvent>* out) {
  switch (onWindow.kind) {
    case InputEvent::kMouseDown:
      Hide();
      break;
    case InputEvent::kKeyDown:
      if (Take(onWindow, out)) return;
      break;
    case InputEvent::kKeyUp: {
      const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), onWindow.vk);
      if (held != heldKeys_.end()) {
        heldKeys_.erase(held);
        return;
      }
      break;
    }
    default:
      break;
  }
  if (inShow.kind != InputEvent::kNone) out->push_back(inShow);
}

void FocusRing::Hide() {
  index_ = -1;
}

int FocusRing::FocusedSlot() {
  if (!Follow() || index_ < 0) return -1;
  return spots_[std::size_t(index_)].slot;
}

std::vector<OverlayLook::Fill> FocusRing::Look(const ShowArea& area, int windowWidth,
                                               int windowHeight) {
  if (FocusedSlot() < 0) return {};
  // 4 pixels of yellow with 2 of black either side on a screen up to 1080 rows high, and
  // as much more as the screen is taller.
  const int yellow = std::max(4, windowHeight / 270);
  const int black = std::max(2, yellow / 2);
  const engine::Rect touch = OnWindow(spots_[std::size_t(index_)].region, area);
  const engine::Rect outer = RingOutside(touch, 2 * black + yellow, windowWidth, windowHeight);
  std::vector<OverlayLook::Fill> fills;
  AddFrame(outer, black, kRingBlack, &fills);
  AddFrame(Shrunk(outer, black), yellow, kRingYellow, &fills);
  AddFrame(Shrunk(outer, black + yellow), black, kRingBlack, &fills);
  return fills;
}

}  // namespace dovra::kiosk
