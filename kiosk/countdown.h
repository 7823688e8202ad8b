// "Still there?" A visitor still reading a page must not be sent back to the first page
// without warning: before the idle reset falls due, a bar across the bottom of the screen
// counts the seconds down, and any touch, click or key keeps the page and starts the wait
// again. That input does nothing else, so the touch that answers the bar never follows the
// hotspot under it. The bar comes only where the reset would change the page: on any page
// but the first, with no dialog or message box up.
//
// The clock is handed in, as to the idle reset, so a test drives both with its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "display/display.h"
#include "display/sdl/overlay.h"
#include "idle_reset.h"

namespace dovra::kiosk {

class Countdown {
 public:
  using Clock = IdleReset::Clock;

  // Counts down to `reset`, which must outlive it.
  explicit Countdown(const IdleReset& reset);

  // Whether the input (as it came from the window) answers the bar on the screen, or is the
  // rest of the press or key that did (its moves, its repeats, its release): then it keeps
  // the page and the show does not get it. The idle reset, told of every input, has
  // started its wait again by then.
  bool Takes(const display::InputEvent& onWindow);

  // The seconds the bar shows at `now`, rounded up; 0 when there is no bar.
  int SecondsLeft(Clock::time_point now) const;

  // How long until the bar comes or its number changes, in milliseconds; -1 for no limit.
  int WaitMilliseconds(Clock::time_point now) const;

  // Adds the bar, as it is at `now` on a window of the given size, to `look`. The bar counts
  // as on the screen from then until the next look without it.
  void AddLook(int windowWidth, int windowHeight, Clock::time_point now,
               display::sdl::OverlayLook* look);

 private:
  std::shared_ptr<const engine::Surface> Words(int seconds, int windowWidth, int barHeight);

  const IdleReset& reset_;
  bool onScreen_ = false;
  bool holdingButton_ = false;  // a press that answered the bar, until its release
  unsigned heldKey_ = 0;        // a key that answered the bar, until its release
  // The words last rendered, kept while the number and the window stay.
  int wordsSeconds_ = 0, wordsWindowWidth_ = 0, wordsBarHeight_ = 0;
  std::shared_ptr<const engine::Surface> words_;
};

// How long before the reset the bar comes: ten seconds, or half the wait for a reset of
// under twenty seconds, so that a visitor always has a spell with no bar.
std::chrono::milliseconds CountdownLength(std::chrono::milliseconds resetAfter);

// The bar's words with `seconds` left.
std::string CountdownWords(int seconds);

// The bar's colours: white words on black under a yellow rule, as the focus ring's.
inline constexpr std::uint32_t kBarBlack = 0x000000;
inline constexpr std::uint32_t kBarRuleYellow = 0xFFFF00;
inline constexpr std::uint32_t kBarWords = 0xFFFFFF;

}  // namespace dovra::kiosk
