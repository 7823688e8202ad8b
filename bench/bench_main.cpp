// The paint path's benchmark: makes the pictures, checks that every decoder shows them as
// they are, runs the benchmarks and closes with a table of PaintPage's ratios.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/benchmarks.h"
#include "bench/summary.h"

namespace fs = std::filesystem;
using namespace dovra::bench;

namespace {

// A folder of its own under the system's temporary folder, removed with everything in it.
struct TempFolder {
  std::string path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "dovra-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

// A benchmark of a decoder that shows a picture wrongly would measure the wrong work.
bool CheckDecoders(const std::vector<Picture>& pictures) {
  using Check = bool (*)(const Picture&, std::string*);
  const std::pair<const char*, Check> checks[] = {{"PaintPage", CheckPaintPage},
                                                  {"portable PaintPage", CheckPaintPagePortable},
                                                  {"scalar PaintPage", CheckPaintPageScalar},
                                                  {"stb_image", CheckStbImage},
                                                  {"SDL_LoadBMP", CheckSdlBmp}};
  bool ok = true;
  for (const Picture& picture : pictures) {
    for (const auto& [who, check] : checks) {
      std::string why;
      if (check(picture, &why)) continue;
      std::fprintf(stderr, "%s shows %s wrongly: %s\n", who, picture.kind.c_str(), why.c_str());
      ok = false;
    }
  }
  return ok;
}

void RegisterAll(const std::vector<Picture>& pictures, const std::string& folder) {
  for (const Picture& picture : pictures) {
    for (Bench* b :
         {RegisterPaintPage(picture), RegisterPaintPagePortable(picture),
          RegisterPaintPageScalar(picture), RegisterSdlBmp(picture), RegisterStbImage(picture),
          RegisterLimit(picture), RegisterLimitInPieces(picture)})
      b->Unit(benchmark::kMicrosecond);
  }
  for (const Picture& picture : pictures)
    if (picture.kind == "24bit") RegisterPresent(picture)->Unit(benchmark::kMicrosecond);
  RegisterTaps(folder)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  TempFolder folder;
  std::vector<Picture> pictures =
      folder.path.empty() ? std::vector<Picture>{} : MakePictures(folder.path);
  if (pictures.empty()) {
    std::fprintf(stderr, "cannot write the pictures into a temporary folder\n");
    return 1;
  }
  if (!CheckDecoders(pictures)) return 1;
  RegisterAll(pictures, folder.path);

  MedianKeeper reporter{
      std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter())};
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // Machine-readable output stays clean: the table goes beside it, on stderr.
  std::vector<std::string> kinds;
  for (const Picture& picture : pictures) kinds.push_back(picture.kind);
  PrintSummary(reporter.Medians(), kinds, reporter.IsConsole() ? std::cout : std::cerr);
  return 0;
}
