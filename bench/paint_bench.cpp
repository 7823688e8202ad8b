// PaintPage as the show calls it, and the floor under it: reading the file's bytes and
// writing every pixel of the screen once.
#include "bench/benchmarks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/machine.h"
#include "bitmap/paint_page.h"
#include "engine/dib_rows.h"
#include "user/screen.h"

namespace dovra::bench {
namespace {

// How the show reads a picture: the 14-byte file header, then the rest in pieces of 32767.
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kShowPiece = 0x7FFF;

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

// The same paint with slower converters than this processor could run: those every station
// processor runs, or plain C++ alone.
template <engine::dib::RowConverters kConverters>
void PaintPageWithBench(benchmark::State& state, const Picture* picture) {
  engine::dib::UseRowConverters(kConverters);
  PaintPageBench(state, picture);
  engine::dib::UseRowConverters(PaintConverters());
}

// Reads the file into `bytes` (large enough for it), asking for at most `piece` bytes at a
// time after the first `header` bytes; the count read, 0 on failure.
std::size_t ReadWhole(const std::string& path, std::vector<char>* bytes, std::size_t header,
                      std::size_t piece) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < bytes->size()) {
    std::size_t want = done < header ? header - done : std::min(piece, bytes->size() - done);
    ssize_t got = ::read(fd, bytes->data() + done, want);
    if (got <= 0) break;
    done += std::size_t(got);
  }
  ::close(fd);
  return done;
}

// Bytes in, pixels out, nothing in between: what no decoder can beat. The C library's memset
// is the fastest way there is to write the screen. `piece` 0 reads the file in one call.
void LimitBench(benchmark::State& state, const Picture* picture, std::size_t piece) {
  std::vector<char> bytes(std::size_t(kWidth) * kHeight * 4 + 4096);
  std::vector<std::uint32_t> surface(std::size_t(kWidth) * kHeight);
  const std::size_t header = piece == 0 ? 0 : kFileHeaderBytes;
  if (piece == 0) piece = bytes.size();
  for (auto _ : state) {
    std::size_t n = ReadWhole(picture->path, &bytes, header, piece);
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

template <engine::dib::RowConverters kConverters>
bool CheckPaintPageWith(const Picture& picture, std::string* why) {
  engine::dib::UseRowConverters(kConverters);
  bool shown = CheckPaintPage(picture, why);
  engine::dib::UseRowConverters(PaintConverters());
  return shown;
}

bool CheckPaintPagePortable(const Picture& picture, std::string* why) {
  return CheckPaintPageWith<engine::dib::RowConverters::kPortable>(picture, why);
}

bool CheckPaintPageScalar(const Picture& picture, std::string* why) {
  return CheckPaintPageWith<engine::dib::RowConverters::kScalar>(picture, why);
}

Bench* RegisterPaintPage(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_PaintPage/" + picture.kind).c_str(), PaintPageBench,
                                      &picture);
}

Bench* RegisterPaintPagePortable(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_PaintPagePortable/" + picture.kind).c_str(),
                                      PaintPageWithBench<engine::dib::RowConverters::kPortable>,
                                      &picture);
}

Bench* RegisterPaintPageScalar(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_PaintPageScalar/" + picture.kind).c_str(),
                                      PaintPageWithBench<engine::dib::RowConverters::kScalar>,
                                      &picture);
}

Bench* RegisterLimit(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_Limit/" + picture.kind).c_str(), LimitBench, &picture,
                                      std::size_t(0));
}

Bench* RegisterLimitInPieces(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_LimitInPieces/" + picture.kind).c_str(), LimitBench,
                                      &picture, kShowPiece);
}

}  // namespace dovra::bench
