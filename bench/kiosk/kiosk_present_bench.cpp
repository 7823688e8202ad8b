// The kiosk's frame after a paint, in software: the show's screen scaled into the window's
// pixels, sharp, on the screens stations have. BM_KioskPresent/<width> scales the whole show
// (a new page); BM_KioskPresentPart/<width> the window pixels a Shift-click read-out reaches.
// Sending the pixels to the X server comes on top, and is measured in a real window with
// tools/xlatency.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "display/sdl/show_area.h"
#include "display/sdl/stretch.h"

namespace dovra::display::sdl {
namespace {

// The show placed as the kiosk places it on a 16:9 screen `width` wide.
ShowArea Area(int width) {
  const int height = width * 9 / 16, scaled = height * 4 / 3;
  return {(width - scaled) / 2, 0, scaled, height, Filter::kSharp};
}

struct Frame {
  engine::Surface show{kScreenWidth, kScreenHeight};
  ShowArea area;
  Axis columns, rows;
  std::vector<std::uint32_t> window;
  int pitch = 0;

  explicit Frame(int width) : area(Area(width)) {
    std::mt19937 random(7);
    for (std::uint32_t& p : show.pixels) p = random() & 0xFFFFFF;
    columns = MakeAxis(kScreenWidth, area.width, WholeScale(area), area.filter);
    rows = MakeAxis(kScreenHeight, area.height, WholeScale(area), area.filter);
    pitch = width;
    window.resize(std::size_t(width) * area.height);
  }

  void Draw(const engine::Rect& part) {
    Stretch(show, columns, rows, part, window.data() + area.x, pitch, 0);
  }
};

void BM_KioskPresent(benchmark::State& state) {
  Frame frame(int(state.range(0)));
  for (auto _ : state) {
    frame.Draw({0, 0, frame.area.width, frame.area.height});
    benchmark::DoNotOptimize(frame.window.data());
  }
}
BENCHMARK(BM_KioskPresent)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);

void BM_KioskPresentPart(benchmark::State& state) {
  Frame frame(int(state.range(0)));
  int left, right, top, bottom;
  Reach(frame.columns, 0, 86, &left, &right);  // the read-out's box
  Reach(frame.rows, 10, 26, &top, &bottom);
  for (auto _ : state) {
    frame.Draw({left, top, right, bottom});
    benchmark::DoNotOptimize(frame.window.data());
  }
}
BENCHMARK(BM_KioskPresentPart)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dovra::display::sdl
