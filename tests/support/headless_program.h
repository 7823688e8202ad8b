// A fixture for tests that run windows on the memory display: the system font loaded, the
// display reset, a PNG of the screen written when a test fails, and every window and queued
// message gone after each test, so that the tests of one process run in any order. The screen is
// composed here from the windows, as the display driver itself never looks at them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/memory/memory.h"
#include "engine/surface.h"

namespace dovra::test {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  static void SaveFailedScreen();
};

// Destroys every window still there (a child goes with its parent) and empties the message
// queue; returns how many windows it destroyed.
int CloseEveryWindow();

// The screen as the display would show it now, composed from every visible window.
engine::Surface ComposedScreen();

// The pixel of the composed screen at (x, y), 0x00RRGGBB.
std::uint32_t ScreenPixel(int x, int y);

// True when every pixel of the screen inside [left, right) x [top, bottom) is `colour`.
::testing::AssertionResult ScreenAreaIs(int left, int top, int right, int bottom,
                                        std::uint32_t colour);

inline constexpr std::uint32_t kLightGrey = engine::Pixel(192, 192, 192);

}  // namespace dovra::test
