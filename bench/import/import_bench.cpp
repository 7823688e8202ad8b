// dovra-import's time for a camera's picture: a 24-megapixel JPEG (6000 x 4000) made into a
// page, by each fit and with a palette, and a 12-megapixel PNG, which can't be shrunk while
// it is decoded, for comparison. Wall-clock time, as libvips decodes and resizes on several
// threads. `build-bench/bench/dovra_import_bench`.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <vips/vips8>

#include <filesystem>
#include <string>

#include "import_picture.h"
#include "vips_session.h"

namespace {

using dovra::import::Fit;
using vips::VImage;

// A folder of its own holding the pictures, removed when the bench ends.
class Folder {
 public:
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dovra-import-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~Folder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Something like a photograph for the encoder: smooth gradients under some grain, so that
// the file is about as large as a camera's (7.9 MB).
VImage Photo(int width, int height) {
  VImage xyz = VImage::xyz(width, height);
  VImage grain = VImage::gaussnoise(width, height, VImage::option()->set("sigma", 12.0));
  VImage r = xyz[0] * (255.0 / width) + grain;
  VImage g = xyz[1] * (255.0 / height) + grain;
  VImage b = (xyz[0] + xyz[1]) * (127.0 / (width + height)) + 64 + grain;
  return r.bandjoin(g)
      .bandjoin(b)
      .cast(VIPS_FORMAT_UCHAR)
      .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

Folder& Pictures() {
  static Folder folder;
  static bool made = [] {
    dovra::import::StartVips();
    Photo(6000, 4000)
        .jpegsave((folder.path() + "/camera.jpg").c_str(), VImage::option()->set("Q", 90));
    Photo(4000, 3000).pngsave((folder.path() + "/scan.png").c_str());
    return true;
  }();
  (void)made;
  return folder;
}

void Import(benchmark::State& state, const char* picture, Fit fit, int colours) {
  const std::string folder = Pictures().path();
  dovra::import::ImportRequest request;
  request.picture = folder + "/" + picture;
  request.options.fit = fit;
  request.options.colours = colours;
  request.name = "page.bmp";
  request.folder = folder;
  for (auto _ : state) {
    dovra::import::ImportResult result = dovra::import::ImportPicture(request);
    if (!result.ok()) {
      state.SkipWithError(result.error.c_str());
      break;
    }
    state.PauseTiming();
    std::filesystem::remove(folder + "/page.bmp");
    state.ResumeTiming();
  }
  state.counters["MB"] = double(std::filesystem::file_size(request.picture)) / 1e6;
}

BENCHMARK_CAPTURE(Import, jpeg_24mp_fit, "camera.jpg", Fit::kFit, 0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Import, jpeg_24mp_fill, "camera.jpg", Fit::kFill, 0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Import, jpeg_24mp_fit_256_colours, "camera.jpg", Fit::kFit, 256)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Import, png_12mp_fit, "scan.png", Fit::kFit, 0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
