// The SDL display's one mapping of window points to show pixels, for the player's window and
// for the kiosk's screens, and the player's own fit for a window it did not ask for.
#include <gtest/gtest.h>

#include <string>

#include "display/sdl/show_area.h"

namespace dovra::display::sdl {
namespace {

constexpr ShowArea kPlayer{0, 0, 640, 480, Filter::kNearest};
constexpr ShowArea kWide{240, 0, 1440, 1080, Filter::kSharp};         // the kiosk at 1920 x 1080
constexpr ShowArea kSxga{0, 32, 1280, 960, Filter::kNearest};         // the kiosk at 1280 x 1024
constexpr ShowArea kWidePixel{320, 60, 1280, 960, Filter::kNearest};  // --scale pixel there
constexpr ShowArea kSmall{26, 0, 267, 200, Filter::kSharp};  // the kiosk at 320 x 200, shrunk

InputEvent Mouse(InputEvent::Kind kind, int x, int y) {
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  return event;
}

struct Case {
  const char* what;
  ShowArea area;
  InputEvent::Kind kind;
  int x, y;                // on the window
  InputEvent::Kind shown;  // kNone: the press goes nowhere
  int showX, showY;
};

constexpr auto kDown = InputEvent::kMouseDown;
constexpr auto kUp = InputEvent::kMouseUp;
constexpr auto kMove = InputEvent::kMouseMove;
constexpr auto kNone = InputEvent::kNone;

TEST(ShowArea, WindowPointsToShowPixels) {
  const Case cases[] = {
      {"player, top-left", kPlayer, kDown, 0, 0, kDown, 0, 0},
      {"player, bottom-right", kPlayer, kDown, 639, 479, kDown, 639, 479},
      {"player, a press beside the window", kPlayer, kDown, 640, 10, kNone, 0, 0},
      {"player, a move beyond the edges", kPlayer, kMove, -5, 700, kMove, -5, 700},
      {"player, a release beyond the edges", kPlayer, kUp, 650, -1, kUp, 650, -1},
      {"wide, the show's first pixel", kWide, kDown, 240, 0, kDown, 0, 0},
      {"wide, the show's last pixel", kWide, kDown, 1679, 1079, kDown, 639, 479},
      {"wide, the left band's last column", kWide, kDown, 239, 540, kNone, 0, 0},
      {"wide, the right band's first column", kWide, kDown, 1680, 540, kNone, 0, 0},
      {"wide, a hotspot", kWide, kDown, 1365, 383, kDown, 500, 170},
      {"wide, a move on the left band", kWide, kMove, 100, 540, kMove, -62, 240},
      {"wide, a release on the right band", kWide, kUp, 1919, 0, kUp, 746, 0},
      {"wide pixel, the show's first pixel", kWidePixel, kDown, 320, 60, kDown, 0, 0},
      {"wide pixel, the top band's last row", kWidePixel, kDown, 640, 59, kNone, 0, 0},
      {"wide pixel, the show's last pixel", kWidePixel, kDown, 1599, 1019, kDown, 639, 479},
      {"wide pixel, a hotspot", kWidePixel, kDown, 1321, 401, kDown, 500, 170},
      {"sxga, the top band's last row", kSxga, kDown, 0, 31, kNone, 0, 0},
      {"sxga, the show's first pixel", kSxga, kDown, 0, 32, kDown, 0, 0},
      {"sxga, the show's last pixel", kSxga, kDown, 1279, 991, kDown, 639, 479},
      {"sxga, a hotspot", kSxga, kDown, 1001, 373, kDown, 500, 170},
      {"sxga, a move on the top band", kSxga, kMove, 0, 0, kMove, 0, -16},
      // Shrunk, a window pixel spans 2.4 show pixels: the first one's centre is over (1, 1).
      {"small, the first window pixel", kSmall, kDown, 26, 0, kDown, 1, 1},
      {"small, the show's last window pixel", kSmall, kDown, 292, 199, kDown, 638, 478},
  };
  for (const Case& c : cases) {
    InputEvent event = Mouse(c.kind, c.x, c.y);
    event.shift = true;
    const InputEvent shown = ToShow(c.area, event);
    EXPECT_EQ(shown.kind, c.shown) << c.what;
    if (c.shown == kNone) continue;
    EXPECT_EQ(shown.x, c.showX) << c.what;
    EXPECT_EQ(shown.y, c.showY) << c.what;
    EXPECT_TRUE(shown.shift) << c.what << ": the modifiers are lost";
  }
}

TEST(ShowArea, OtherEventsPassAsTheyAre) {
  for (auto kind : {InputEvent::kKeyDown, InputEvent::kKeyUp, InputEvent::kClose,
                    InputEvent::kExpose, InputEvent::kNone}) {
    InputEvent event = Mouse(kind, 5, 7);
    event.vk = 0x70;
    const InputEvent shown = ToShow(kWide, event);
    EXPECT_EQ(shown.kind, kind);
    EXPECT_EQ(shown.x, 5);
    EXPECT_EQ(shown.y, 7);
    EXPECT_EQ(shown.vk, 0x70u);
  }
}

struct Window {
  int width, height;
  ShowArea area;
};

// The player's window is the show's size; should a window manager make it another, the show
// keeps its shape, as large as fits, centred, its pixels repeated.
TEST(ShowArea, PlayerFitKeepsTheShape) {
  const Window windows[] = {{640, 480, {0, 0, 640, 480, Filter::kNearest}},
                            {1280, 960, {0, 0, 1280, 960, Filter::kNearest}},
                            {1024, 480, {192, 0, 640, 480, Filter::kNearest}},
                            {640, 600, {0, 60, 640, 480, Filter::kNearest}},
                            {800, 500, {67, 0, 666, 500, Filter::kNearest}},
                            {0, 0, {0, 0, 1, 1, Filter::kNearest}}};
  for (const Window& w : windows) {
    const ShowArea area = FitKeepingShape(w.width, w.height);
    const std::string size = std::to_string(w.width) + "x" + std::to_string(w.height);
    EXPECT_EQ(area.x, w.area.x) << size;
    EXPECT_EQ(area.y, w.area.y) << size;
    EXPECT_EQ(area.width, w.area.width) << size;
    EXPECT_EQ(area.height, w.area.height) << size;
    EXPECT_EQ(area.filter, w.area.filter) << size;
  }
}

}  // namespace
}  // namespace dovra::display::sdl
