// The SDL display's software scaler: what each filter makes of a few pixels, worked out by
// hand; a part drawn alone matching the same part of the whole; and a change to the show
// reaching no window pixel outside what Reach says to redraw.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "display/sdl/stretch.h"

namespace dovra::display::sdl {
namespace {

// A show one row high of grey levels, scaled to `width` pixels; the window row's grey levels.
std::vector<int> Row(const std::vector<int>& greys, int width, int whole, Filter filter) {
  engine::Surface show(int(greys.size()), 1);
  for (std::size_t i = 0; i < greys.size(); ++i) {
    show.pixels[i] = engine::Pixel(greys[i], greys[i], greys[i]);
  }
  const Axis xs = MakeAxis(show.width, width, whole, filter);
  const Axis ys = MakeAxis(1, 1, 1, Filter::kNearest);
  std::vector<std::uint32_t> out(width, 0xDEAD);
  Stretch(show, xs, ys, {0, 0, width, 1}, out.data(), width, 0);
  std::vector<int> levels;
  for (std::uint32_t p : out) {
    EXPECT_EQ(p >> 8 & 0xFF, p & 0xFF);
    levels.push_back(int(p & 0xFF));
  }
  return levels;
}

TEST(Stretch, EachFilterOnAFewPixels) {
  struct Case {
    const char* what;
    std::vector<int> greys;
    int width, whole;
    Filter filter;
    std::vector<int> want;
  };
  const Case cases[] = {
      // Centres at -0.25, 0.25, 0.75 and 1.25 of the show: the outer ones clamp.
      {"linear, twice", {0, 200}, 4, 1, Filter::kLinear, {0, 50, 150, 200}},
      // At a whole-number scale sharp is nearest: no blend at all.
      {"sharp, twice", {0, 200}, 4, 2, Filter::kSharp, {0, 0, 200, 200}},
      {"nearest, twice", {10, 20, 30}, 6, 2, Filter::kNearest, {10, 10, 20, 20, 30, 30}},
      {"linear, the show's own size", {10, 20, 30}, 3, 1, Filter::kLinear, {10, 20, 30}},
      // 4.5 times: four times first, [0 0 0 0 255 255 255 255], then 9 / 8 linearly; only
      // the window pixel whose centre falls between the two halves (at 3.5) is blended.
      {"sharp, 4.5 times", {0, 255}, 9, 4, Filter::kSharp, {0, 0, 0, 0, 128, 255, 255, 255, 255}},
      // The same linearly: centres at -0.39, -0.17, 0.06, 0.28, 0.5, 0.72, 0.94, 1.17 and
      // 1.39 of the show: a ramp over five window pixels.
      {"linear, 4.5 times",
       {0, 255},
       9,
       1,
       Filter::kLinear,
       {0, 0, 14, 71, 128, 184, 241, 255, 255}},
      // Shrunk to two thirds: centres at 0.25 and 1.75 of three pixels.
      {"linear, shrunk", {0, 100, 200}, 2, 1, Filter::kLinear, {25, 175}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Row(c.greys, c.width, c.whole, c.filter), c.want) << c.what;
  }
}

engine::Surface RandomShow(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  engine::Surface show(width, height);
  for (std::uint32_t& p : show.pixels) p = random() & 0xFFFFFF;
  return show;
}

struct Scaled {
  int width, height, whole;
  Filter filter;
};

const Scaled kScales[] = {{144, 108, 2, Filter::kSharp},  // 2.25 times
                          {288, 216, 4, Filter::kSharp},  // 4.5 times
                          {150, 120, 1, Filter::kLinear},
                          {80, 60, 1, Filter::kNearest}};

std::vector<std::uint32_t> Whole(const engine::Surface& show, const Axis& xs, const Axis& ys,
                                 const Scaled& s) {
  std::vector<std::uint32_t> out(std::size_t(s.width) * s.height);
  Stretch(show, xs, ys, {0, 0, s.width, s.height}, out.data(), s.width, 0);
  return out;
}

TEST(Stretch, APartDrawnAloneMatchesTheWhole) {
  const engine::Surface show = RandomShow(64, 48, 1);
  const engine::Rect parts[] = {{0, 0, 1, 1}, {5, 7, 40, 9}, {13, 0, 14, 50}, {30, 20, 80, 60}};
  for (const Scaled& s : kScales) {
    const Axis xs = MakeAxis(64, s.width, s.whole, s.filter);
    const Axis ys = MakeAxis(48, s.height, s.whole, s.filter);
    const std::vector<std::uint32_t> whole = Whole(show, xs, ys, s);
    for (engine::Rect part : parts) {
      part = engine::Intersect(part, {0, 0, s.width, s.height});
      std::vector<std::uint32_t> alone(whole.size(), 0xFF00FF);
      Stretch(show, xs, ys, part, alone.data(), s.width, 0);
      for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
          const bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
          const std::uint32_t want = inside ? whole[y * s.width + x] : 0xFF00FF;
          ASSERT_EQ(alone[y * s.width + x], want) << s.width << " wide, at " << x << "," << y;
        }
      }
    }
  }
}

// The player's window: the show at its own size is copied with the alpha bits set, and a part
// of any width and place reaches exactly its own pixels.
TEST(Stretch, AtTheShowsOwnSizeAPartIsItsPixelsMadeOpaque) {
  const engine::Surface show = RandomShow(21, 4, 3);
  const Axis xs = MakeAxis(21, 21, 1, Filter::kLinear);
  const Axis ys = MakeAxis(4, 4, 1, Filter::kLinear);
  constexpr std::uint32_t kOpaque = 0xFF000000, kUntouched = 0x00FF00FF;
  const engine::Rect parts[] = {{0, 0, 21, 4}, {1, 1, 4, 2}, {2, 0, 7, 4}, {3, 2, 12, 3},
                                {0, 3, 17, 4}, {20, 0, 21, 4}};
  for (const engine::Rect& part : parts) {
    std::vector<std::uint32_t> out(21 * 4, kUntouched);
    Stretch(show, xs, ys, part, out.data(), 21, kOpaque);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 21; ++x) {
        const bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
        ASSERT_EQ(out[y * 21 + x], inside ? (kOpaque | show.at(x, y)) : kUntouched)
            << "part from " << part.left << " to " << part.right << ", at " << x << "," << y;
      }
    }
  }
}

TEST(Stretch, AChangeReachesNothingOutsideItsReach) {
  const engine::Rect changes[] = {{0, 0, 1, 1}, {10, 10, 11, 11}, {20, 5, 35, 9}, {63, 47, 64, 48}};
  for (const Scaled& s : kScales) {
    engine::Surface show = RandomShow(64, 48, 2);
    const Axis xs = MakeAxis(64, s.width, s.whole, s.filter);
    const Axis ys = MakeAxis(48, s.height, s.whole, s.filter);
    for (const engine::Rect& change : changes) {
      const std::vector<std::uint32_t> before = Whole(show, xs, ys, s);
      for (int y = change.top; y < change.bottom; ++y) {
        for (int x = change.left; x < change.right; ++x) show.row(y)[x] ^= 0xFFFFFF;
      }
      const std::vector<std::uint32_t> after = Whole(show, xs, ys, s);
      int left, right, top, bottom;
      Reach(xs, change.left, change.right, &left, &right);
      Reach(ys, change.top, change.bottom, &top, &bottom);
      int changed = 0;
      for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
          if (before[y * s.width + x] == after[y * s.width + x]) continue;
          ++changed;
          EXPECT_TRUE(x >= left && x < right && y >= top && y < bottom)
              << s.width << " wide: " << x << "," << y << " changed outside its reach";
        }
      }
      EXPECT_GT(changed, 0) << s.width << " wide";
      // No more than the change's own scaled size and a pixel of blending each side.
      const int most = (change.width() * s.width + 63) / 64 + 2;
      EXPECT_LE(right - left, most) << s.width << " wide";
    }
  }
}

}  // namespace
}  // namespace dovra::display::sdl
