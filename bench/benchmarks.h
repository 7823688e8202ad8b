// The benchmarks of the paint path, registered at run time once the pictures exist: one of
// each family for each picture, named "<family>/<kind>"; and the cost of a visitor's taps.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_pictures.h"
#include "win16.h"

namespace dovra::bench {

using Bench = benchmark::internal::Benchmark;

// The show's window: borderless, the whole screen, light grey behind the page.
HWND PageWindow();
// What a page change does: the whole window invalidated and erased, then painted.
void PaintOnce(const Picture& picture);

// PaintPage on the memory display, into a 640 x 480 light-grey popup window.
Bench* RegisterPaintPage(const Picture& picture);
// The same with the portable row converters forced, whatever the processor offers: no AVX-512,
// the byte shuffle that SSSE3 and NEON have.
Bench* RegisterPaintPagePortable(const Picture& picture);
// The same with plain C++ converters alone, as on a processor without byte shuffles.
Bench* RegisterPaintPageScalar(const Picture& picture);
// Reading the file's bytes and writing every pixel of a screen once.
Bench* RegisterLimit(const Picture& picture);
// The same with the file read as the show must read it: its header, then pieces of 32767 bytes.
Bench* RegisterLimitInPieces(const Picture& picture);
// stb_image's decode to RGBA, copied into a screen of 0x00RRGGBB pixels.
Bench* RegisterStbImage(const Picture& picture);
// SDL_LoadBMP and a blit onto a 32-bit screen surface.
Bench* RegisterSdlBmp(const Picture& picture);
// What follows a page change showing `picture`: composing the changed window, copying it into
// the window's own surface and updating that rectangle.
Bench* RegisterPresent(const Picture& picture);
// Taps on a broken page while its message box is up, as the show takes them, the show's
// script written into `folder`; timed per run of taps, with the growth fitted to the count.
Bench* RegisterTaps(const std::string& folder);

// Whether each decoder shows the picture's pixels; `why` says where one does not. A decoder
// that cannot read a kind at all is reported by its benchmark instead.
bool CheckPaintPage(const Picture& picture, std::string* why);
bool CheckPaintPagePortable(const Picture& picture, std::string* why);
bool CheckPaintPageScalar(const Picture& picture, std::string* why);
bool CheckStbImage(const Picture& picture, std::string* why);
bool CheckSdlBmp(const Picture& picture, std::string* why);

}  // namespace dovra::bench
