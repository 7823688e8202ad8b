// What others take to get the same file onto a 32-bit screen: stb_image and SDL's own BMP
// loader, each finishing with the pixels in a 640 x 480 surface of 0x00RRGGBB.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include <SDL.h>

#include <vector>

#include "bench/benchmarks.h"

namespace dovra::bench {
namespace {

// Loads the file with stb_image and writes it into `screen`; false when stb cannot read it.
bool StbToScreen(const Picture& picture, std::uint32_t* screen) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load(picture.path.c_str(), &w, &h, &channels, 4);
  if (!rgba) return false;
  int width = w < kWidth ? w : kWidth, height = h < kHeight ? h : kHeight;
  for (int y = 0; y < height; ++y) {
    const stbi_uc* src = rgba + std::size_t(y) * w * 4;
    std::uint32_t* out = screen + std::size_t(y) * kWidth;
    for (int x = 0; x < width; ++x, src += 4)
      out[x] = (std::uint32_t(src[0]) << 16) | (std::uint32_t(src[1]) << 8) | src[2];
  }
  stbi_image_free(rgba);
  return true;
}

void StbImageBench(benchmark::State& state, const Picture* picture) {
  std::vector<std::uint32_t> screen(std::size_t(kWidth) * kHeight);
  for (auto _ : state) {
    if (!StbToScreen(*picture, screen.data())) {
      state.SkipWithError(stbi_failure_reason());
      break;
    }
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}

SDL_Surface* MakeScreenSurface() {
  return SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888);
}

// Loads the file with SDL and blits it onto `screen`; false when SDL cannot read it.
bool SdlToScreen(const Picture& picture, SDL_Surface* screen) {
  SDL_Surface* loaded = SDL_LoadBMP(picture.path.c_str());
  if (!loaded) return false;
  int blit = SDL_BlitSurface(loaded, nullptr, screen, nullptr);
  SDL_FreeSurface(loaded);
  return blit == 0;
}

void SdlBmpBench(benchmark::State& state, const Picture* picture) {
  SDL_Surface* screen = MakeScreenSurface();
  if (!screen) state.SkipWithError(SDL_GetError());
  for (auto _ : state) {
    if (!SdlToScreen(*picture, screen)) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    benchmark::DoNotOptimize(screen->pixels);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(screen);
}

}  // namespace

bool CheckStbImage(const Picture& picture, std::string* why) {
  std::vector<std::uint32_t> screen(std::size_t(kWidth) * kHeight);
  if (!StbToScreen(picture, screen.data())) return true;  // its benchmark says so
  *why = FirstDifference(picture, screen.data(), kWidth);
  return why->empty();
}

bool CheckSdlBmp(const Picture& picture, std::string* why) {
  SDL_Surface* screen = MakeScreenSurface();
  if (!screen) {
    *why = SDL_GetError();
    return false;
  }
  if (SdlToScreen(picture, screen))
    *why = FirstDifference(picture, static_cast<const std::uint32_t*>(screen->pixels),
                           screen->pitch / 4);
  SDL_FreeSurface(screen);
  return why->empty();
}

Bench* RegisterStbImage(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_StbImage/" + picture.kind).c_str(), StbImageBench,
                                      &picture);
}

Bench* RegisterSdlBmp(const Picture& picture) {
  return benchmark::RegisterBenchmark(("BM_SdlBmp/" + picture.kind).c_str(), SdlBmpBench, &picture);
}

}  // namespace dovra::bench
