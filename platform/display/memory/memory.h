// The memory display's controls. The memory display keeps the screen in memory and takes its
// input from a scenario, so that the tests run whole programs inside their own process and
// the checker (dovra-check) paints pages with the show's own code and reads them back.
//
// A scenario is a list of steps. Each step runs when the program is idle (nothing posted,
// nothing to paint), the moment it would otherwise wait for input. A step may inject input,
// check the screen or record what it sees. When the steps run out, the display asks the
// program to close, as a window manager's close button would.
#pragma once

#include <functional>

#include "engine/surface.h"

namespace dovra::memory {

using Step = std::function<void()>;

// Forgets steps, pending input and the beep count.
void Reset();
void AddStep(Step step);

// Input, delivered in order once the current step returns.
void Click(int x, int y, bool shift = false);  // left button down and up
void Press(int x, int y, bool shift = false);  // left button down only
void Release(int x, int y);                    // left button up only
void Key(unsigned vk, bool shift = false, bool alt = false, bool repeat = false);

// The screen as the display shows it: each Present copies only the rectangle it names.
const engine::Surface& LastPresented();
// The rectangle the last Present named as changed.
engine::Rect LastPresentedChange();
int BeepCount();

}  // namespace dovra::memory
