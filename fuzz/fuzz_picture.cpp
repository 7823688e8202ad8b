// libFuzzer target for the pictures: any bytes as a picture file, loaded, asked about, given
// a palette and painted as a page in a 640 x 480 window on the memory display. Every
// message box that opens is closed with Enter; afterwards every global block, GDI object and
// file must have been given back, or the run traps.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bitmap/dib_file.h"
#include "bitmap/dib_header.h"
#include "bitmap/dib_palette.h"
#include "bitmap/paint_page.h"
#include "display/memory/memory.h"
#include "engine/font.h"
#include "fuzz_support.h"
#include "hooks/platform_hooks.h"
#include "win16.h"

using dovra::fuzz::Require;

namespace {

const char kPicture[] = "picture.bmp";
// More boxes than one load and one palette can show means a box that doesn't close.
const int kMostSteps = 8;

HWND window;
short pageX, pageY;
int stepsLeft;

LRESULT PageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PaintPage(hwnd, kPicture, pageX, pageY);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void OpenPageWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = PageWindowProc;
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = "DovraFuzzPage";
  Require(RegisterClass(&wc));
  window = CreateWindow("DovraFuzzPage", "", WS_POPUP, 0, 0, 640, 480, 0, 0, 0, nullptr);
  Require(window != 0);
  ShowWindow(window, SW_SHOWNORMAL);
}

// Runs whenever a message box waits for input, and stays queued for the next one. (The
// memory display is not reset between inputs: that would redraw its whole screen.)
void CloseBoxes() {
  Require(--stepsLeft >= 0);
  if (!dovra::testing::OpenMessageBoxTexts().empty()) dovra::memory::Key(VK_RETURN);
  dovra::memory::AddStep(CloseBoxes);
}

// The lowest descriptor number free: it rises when a file is left open.
int LowestFreeDescriptor() {
  int fd = dup(0);
  if (fd >= 0) close(fd);
  return fd;
}

// The header queries that trust the block, where the block holds a whole info header (the
// longest kind), checked against the ones held to the block.
void CheckHeaderQueries(LPCSTR header, DWORD size) {
  if (size >= sizeof(BITMAPINFOHEADER)) {
    DibColorCount(header);
    DibColorTableSize(header);
    DibPixelBits(header);
    Require(DibWidth(header) == DibWidthInBlock(header, size));
    Require(DibHeight(header) == DibHeightInBlock(header, size));
  }
  LPCSTR bitsInBlock = DibPixelBitsInBlock(header, size);
  Require(bitsInBlock == NULL || (bitsInBlock >= header && bitsInBlock < header + size));
  Require(DibPaletteColorCount(header, size) <= 256);
}

// The block is the file behind its 14-byte header, followed by 14 zero bytes.
void CheckBlock(HGLOBAL block, const std::uint8_t* data, size_t size) {
  DWORD blockSize = GlobalSize(block);
  Require(blockSize == size);
  LPCSTR header = static_cast<LPCSTR>(GlobalLock(block));
  Require(header != NULL);
  Require(std::memcmp(header, data + 14, size - 14) == 0);
  for (size_t i = size - 14; i < size; i++) Require(header[i] == 0);
  CheckHeaderQueries(header, blockSize);
  GlobalUnlock(block);
}

void LoadAndUsePalette(const std::uint8_t* data, size_t size) {
  HGLOBAL block = LoadDibFile(kPicture);
  if (block == 0) return;
  CheckBlock(block, data, size);
  HDC dc = GetDC(window);
  HPALETTE palette = UseDibPalette(dc, block);
  ReleaseDC(window, dc);
  if (palette != 0) DeleteObject(palette);
  GlobalFree(block);
}

// The file header's two reserved words, which the loader skips, place the page.
void PaintAsPage(const std::uint8_t* data, size_t size) {
  pageX = size >= 8 ? short(std::uint16_t(data[6] | data[7] << 8)) : 0;
  pageY = size >= 10 ? short(std::uint16_t(data[8] | data[9] << 8)) : 0;
  InvalidateRect(window, NULL, TRUE);
  UpdateWindow(window);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string error;
  if (!dovra::engine::LoadSystemFont(&error)) {
    std::fprintf(stderr, "fuzz_picture: %s\n", error.c_str());
    std::exit(1);
  }
  dovra::fuzz::MakeScratchFolder();
  OpenPageWindow();
  dovra::memory::AddStep(CloseBoxes);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  int blocks = dovra::testing::LiveGlobalBlocks();
  int objects = dovra::testing::LiveGdiObjects();
  int descriptor = LowestFreeDescriptor();

  stepsLeft = kMostSteps;
  dovra::fuzz::InScratchFolder([&] {
    Require(dovra::fuzz::WriteInput(kPicture, data, size));
    LoadAndUsePalette(data, size);
    PaintAsPage(data, size);
  });

  Require(IsWindow(window));
  Require(dovra::testing::OpenMessageBoxTexts().empty());
  Require(dovra::testing::LiveGlobalBlocks() == blocks);
  Require(dovra::testing::LiveGdiObjects() == objects);
  Require(LowestFreeDescriptor() == descriptor);
  return 0;
}
