// What a visitor's tap costs on a page whose picture fails while its message box is up: the
// show's own window and loop, on the memory display. The figure must stay flat as taps
// pile up; a cost that grows with them means boxes or windows are stacking again.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "bench/benchmarks.h"
#include "display/memory/memory.h"
#include "engine/font.h"
#include "hooks/platform_hooks.h"
#include "shell/main_window.h"

namespace dovra::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One page with a missing picture, whose hotspot covers the window and leads to itself.
bool WriteBrokenShow(const std::string& folder) {
  std::ofstream script(fs::path(folder) / "dovra.ini");
  script << "page 0 gone.bmp 0 0 0 0 640 480 0\n";
  return bool(script);
}

struct TapRun {
  Clock::duration took{};
  bool oneBox = false;
};

// Runs the show: past the title, `taps` taps beside the box, each in a step of its own so
// that each brings its own paint, then OK on the box and the end of the show.
TapRun RunShow(int taps) {
  TapRun run;
  Clock::time_point start;
  memory::Reset();
  memory::AddStep([] { memory::Key(VK_RETURN); });
  memory::AddStep([&] { start = Clock::now(); });
  for (int i = 0; i < taps; i++) memory::AddStep([] { memory::Click(5, 5); });
  memory::AddStep([&] {
    run.took = Clock::now() - start;
    run.oneBox = testing::OpenMessageBoxTexts().size() == 1;
    memory::Key(VK_RETURN);
  });
  WinMain(1, 0, const_cast<char*>(""), SW_SHOWNORMAL);
  memory::Reset();
  return run;
}

void TapsBench(benchmark::State& state, const std::string* folder) {
  std::string error;
  if (!engine::LoadSystemFont(&error) || !WriteBrokenShow(*folder)) {
    state.SkipWithError("cannot load the font or write the show");
    return;
  }
  fs::path home = fs::current_path();
  fs::current_path(*folder);
  for (auto _ : state) {
    TapRun run = RunShow(int(state.range(0)));
    if (!run.oneBox) {
      state.SkipWithError("the taps did not leave exactly one box");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(run.took).count());
  }
  fs::current_path(home);
  state.SetComplexityN(state.range(0));
}

}  // namespace

Bench* RegisterTaps(const std::string& folder) {
  static std::string showFolder;
  showFolder = folder;
  return benchmark::RegisterBenchmark("BM_TapsOnBrokenPage", TapsBench, &showFolder)
      ->Arg(100)
      ->Arg(300)
      ->Arg(600)
      ->UseManualTime()
      ->Complexity(benchmark::oN);
}

}  // namespace dovra::bench
