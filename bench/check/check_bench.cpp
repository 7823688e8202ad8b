// dovra-check on a large show: 50 pages of the demo's pictures with 300 hotspots between them,
// checked as the program checks it, with and without drawing the map.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "check_show.h"
#include "engine/font.h"
#include "show_map.h"

namespace fs = std::filesystem;

namespace {

const char* const kPictures[] = {"menu.bmp",  "sun.bmp",    "inner.bmp",
                                 "earth.bmp", "giants.bmp", "orbits.bmp"};

// Six hotspots a page, in a row along the bottom, leading on through the show and back.
std::string BigScript() {
  std::string script;
  for (int n = 0; n < 50; ++n) {
    script += "page " + std::to_string(n) + " " + kPictures[n % 6] + " 0 0";
    for (int k = 0; k < 6; ++k) {
      int left = 10 + 105 * k, target = k == 5 ? 1000 : (n + 1 + k * 7) % 50;
      script += "  " + std::to_string(left) + " " + std::to_string(400 + 10 * (n % 3)) + " " +
                std::to_string(left + 90) + " 470 " + std::to_string(target);
    }
    script += "\n";
  }
  return script;
}

// The show in a folder of its own, made the current folder for the benchmark's life.
class BigShow {
 public:
  BigShow() {
    std::string pattern = (fs::temp_directory_path() / "dovra-check-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    for (const char* name : kPictures)
      fs::copy_file(fs::path(DOVRA_SOURCE_DIR) / "examples/demo" / name, path_ / name);
    std::ofstream(path_ / "dovra.ini") << BigScript();
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~BigShow() {
    std::error_code ignored;
    if (path_.empty()) return;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }

 private:
  fs::path path_, previous_;
};

// Argument 1 draws the map as well, as `dovra-check --map map.svg` does.
void BM_CheckBigShow(benchmark::State& state) {
  BigShow show;
  std::string error;
  dovra::engine::LoadSystemFont(&error);
  for (auto _ : state) {
    dovra::check::Findings findings;
    auto facts = dovra::check::CheckShow(&findings);
    benchmark::DoNotOptimize(findings.Count(dovra::check::Level::kError));
    if (state.range(0) == 1 && !dovra::check::WriteShowMap(*facts, "map.svg", &error))
      state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_CheckBigShow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
