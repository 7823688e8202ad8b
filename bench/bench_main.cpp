// The paint path's benchmark: makes the pictures, checks that every decoder shows them as
// they are, runs the benchmarks, runs them again with the C library's rep movsb turned off
// (second_run.h), and closes with tables of PaintPage's ratios for each way of copying.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/benchmarks.h"
#include "bench/machine.h"
#include "bench/second_run.h"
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

// The second run measures the paint alone: the taps copy nothing that matters.
void RegisterAll(const std::vector<Picture>& pictures, const std::string& folder, bool taps) {
  for (const Picture& picture : pictures) {
    for (Bench* b :
         {RegisterPaintPage(picture), RegisterPaintPagePortable(picture),
          RegisterPaintPageScalar(picture), RegisterSdlBmp(picture), RegisterStbImage(picture),
          RegisterLimit(picture), RegisterLimitInPieces(picture)})
      b->Unit(benchmark::kMicrosecond);
  }
  for (const Picture& picture : pictures)
    if (picture.kind == "24bit") RegisterPresent(picture)->Unit(benchmark::kMicrosecond);
  if (taps) RegisterTaps(folder)->Unit(benchmark::kMillisecond);
}

std::string Title(const std::string& copyStrategy) {
  return ProcessorLabel() + "\n" + BuildLabel() + "\n" + PaintConvertersLabel() +
         "\nCopies: " + copyStrategy;
}

}  // namespace

int main(int argc, char** argv) {
  // The second run is started with the arguments as given, before the library takes its own.
  std::vector<char*> arguments(argv, argv + argc + 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  TempFolder folder;
  std::vector<Picture> pictures =
      folder.path.empty() ? std::vector<Picture>{} : MakePictures(folder.path);
  if (pictures.empty()) {
    std::fprintf(stderr, "cannot write the pictures into a temporary folder\n");
    return 1;
  }
  dovra::engine::dib::UseRowConverters(PaintConverters());
  if (!CheckDecoders(pictures)) return 1;
  RegisterAll(pictures, folder.path, !IsSecondRun());

  MedianKeeper reporter{
      std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter())};
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  if (IsSecondRun()) {
    SendMedians(reporter.Medians(), CopyStrategyLabel());
    return 0;
  }
  std::map<std::string, double> second;
  std::string secondStrategy;
  bool again = !StrategyFixedByCaller();
  if (again) second = RunWithoutRepMovsb(arguments.data(), reporter.IsConsole(), &secondStrategy);

  // Machine-readable output stays clean: the tables go beside it, on stderr.
  std::ostream& out = reporter.IsConsole() ? std::cout : std::cerr;
  std::vector<std::string> kinds;
  for (const Picture& picture : pictures) kinds.push_back(picture.kind);
  PrintSummary(reporter.Medians(), kinds, Title(CopyStrategyLabel()), out);
  if (again && second.empty()) {
    std::fprintf(stderr, "the run without rep movsb failed\n");
    return 1;
  }
  if (again) PrintSummary(second, kinds, Title(secondStrategy), out);
  return 0;
}
