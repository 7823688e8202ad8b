// PaintPage as the show calls it, and the floor under it: reading the file's bytes and
// writing every pixel of the screen once.
#include "bench/benchmarks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "bitmap/paint_page.h"
#include "engine/dib_rows.h"
#include "user/screen.h"

namespace dovra::bench {
namespace {

LRESULT PageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

HWND PageWindow() {
  static HWND hwnd = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = PageWindowProc;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "DovraBench";
    RegisterClass(&wc);
    HWND made = CreateWindow("DovraBench", "", WS_POPUP, 0, 0, kWidth, kHeight, 0, 0, 0, NULL);
    ShowWindow(made, SW_SHOWNORMAL);
    return made;
  }();
  return hwnd;
}

void PaintOnce(const Picture& picture) {
  HWND hwnd = PageWindow();
  InvalidateRect(hwnd, NULL, TRUE);
  PaintPage(hwnd, picture.path.c_str(), 0, 0);
}

namespace {

void PaintPageBench(benchmark::State& state, const Picture* picture) {
  if (!PageWindow()) state.SkipWithError("no window");
  for (auto _ : state) PaintOnce(*picture);
}

// The same paint with the converters every processor runs, whatever this one has.
void PaintPagePortableBench(benchmark::State& state, const Picture* picture) {
  engine::dib::UsePortableRows(true);
  PaintPageBench(state, picture);
  engine::dib::UsePortableRows(false);
}

// Reads the file into `bytes` (large enough for it); the count read, 0 on failure.
std::size_t ReadWhole(const std::string& path, std::vector<char>* bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < bytes->size()) {
    ssize_t got = ::read(fd, bytes->data() + done, bytes->size() - done);
    if (got <= 0) break;
    done += std::size_t(got);
  }
  ::close(fd);
  return done;
}

// Bytes in, pixels out, nothing in between: what no decoder can beat. The C library's memset
// is the fastest way there is to write the screen.
void LimitBench(benchmark::State& state, const Picture* picture) {
  std::vector<char> bytes(std::size_t(kWidth) * kHeight * 4 + 4096);
  std::vector<std::uint32_t> surface(std::size_t(kWidth) * kHeight);
  for (auto _ : state) {
    std::size_t n = ReadWhole(picture->path, &bytes);
    if (n == 0) {
      state.SkipWithError("cannot read the picture");
      break;
    }
    std::memset(surface.data(), bytes[n - 1], surface.size() * sizeof surface[0]);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

bool CheckPaintPage(const Picture& picture, std::string* why) {
  PaintOnce(picture);
  engine::Surface screen = user::ComposeScreen();
  *why = FirstDifference(picture, screen.pixels.data(), screen.width);
  return why->empty();
}

bool CheckPaintPagePortable(const Picture& picture, std::string* why) {
  engine::dib::UsePortableRows(true);
  bool shown = CheckPaintPage(picture, why);
  engine::dib::UsePortableRows(false);
  return shown;
}

Bench* RegisterPaintPage(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_PaintPage/" + picture.kind).c_str(), PaintPageBench,
                                      &picture);
}

Bench* RegisterPaintPagePortable(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_PaintPagePortable/" + picture.kind).c_str(),
                                      PaintPagePortableBench, &picture);
}

Bench* RegisterLimit(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_Limit/" + picture.kind).c_str(), LimitBench, &picture);
}

}  // namespace dovra::bench
