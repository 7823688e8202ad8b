// Painting pages on the memory display: where the picture lands, what a failed load
// leaves, and that a thousand paints of every kind of file give everything back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bitmap/paint_page.h"
#include "bitmap_fixture.h"
#include "support/headless_program.h"
#include "support/pictures.h"

namespace dovra::test {
namespace {

constexpr std::uint32_t kLightGrey = engine::Pixel(192, 192, 192);

// The page that the test window paints.
struct Page {
  std::string file;
  short x = 0, y = 0;
};
Page gPage;

LRESULT PageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintPage(hwnd, gPage.file.c_str(), gPage.x, gPage.y);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// The show's window: borderless, 640 x 480 at the screen's origin, light grey behind.
HWND OpenPageWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PageWindowProc;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "DovraPageTest";
    registered = RegisterClass(&wc);
  }
  HWND hwnd = CreateWindow("DovraPageTest", "", WS_POPUP, 0, 0, 640, 480, 0, 0, 0, nullptr);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return hwnd;
}

struct Shown {
  engine::Surface screen;          // when the program first waited with no box up
  std::vector<std::string> boxes;  // texts of the boxes shown, each closed with Enter
};

// Opens the window on `page` and runs its message loop until the display, out of steps,
// closes it.
Shown ShowPage(const Page& page) {
  gPage = page;
  Shown shown;
  memory::Reset();
  std::function<void()> step = [&] {
    std::vector<std::string> open = testing::OpenMessageBoxTexts();
    if (open.empty()) {
      shown.screen = ComposedScreen();
      return;
    }
    shown.boxes.push_back(open.back());
    memory::Key(VK_RETURN);
    if (shown.boxes.size() < 5) memory::AddStep(step);  // a loop of boxes ends here
  };
  memory::AddStep(step);

  HWND hwnd = OpenPageWindow();
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  memory::Reset();
  return shown;
}

// The colour a picture made from `spec` shows at (x, y), y from the top.
std::uint32_t ColourAt(const BmpSpec& spec, int x, int y) {
  std::uint32_t v = spec.pixel ? spec.pixel(x, y) : 0;
  return spec.bitCount == 24 ? v : spec.colours.at(v);
}

// The light grey window with the picture on it at (left, top), clipped to the screen.
engine::Surface Expected(const BmpSpec& spec, int left, int top) {
  engine::Surface screen(640, 480, kLightGrey);
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x) {
      int sx = left + x, sy = top + y;
      if (sx >= 0 && sx < 640 && sy >= 0 && sy < 480) screen.row(sy)[sx] = ColourAt(spec, x, y);
    }
  }
  return screen;
}

// A picture with stripes and a border in every colour its table has, so that a picture
// moved, flipped or cut by a pixel shows.
BmpSpec Striped(int width, int height, int bitCount, bool core = false, std::uint32_t clrUsed = 0) {
  BmpSpec spec = Picture(width, height, bitCount, core, clrUsed);
  int entries = bitCount == 24 ? 0 : 1 << bitCount;
  for (int i = 0; i < entries; ++i)
    spec.colours.push_back(engine::Pixel(i * 53 % 256, 255 - i * 29 % 256, (i * 101 + 40) % 256));
  if (clrUsed != 0 && bitCount == 24) {
    for (std::uint32_t i = 0; i < clrUsed; ++i) spec.colours.push_back(0x123456 + i);
  }
  spec.pixel = [=](int x, int y) -> std::uint32_t {
    bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
    if (bitCount == 24) return edge ? 0xFF0000 : engine::Pixel(x % 256, y % 256, (x + y) % 256);
    return edge ? std::uint32_t(entries - 1) : std::uint32_t((x / 3 + y / 2) % entries);
  };
  return spec;
}

using PaintPageTest = ScratchDirTest;

TEST_F(PaintPageTest, PicturesLandWhereThePageSays) {
  struct Case {
    const char* what;
    BmpSpec spec;
    short x, y;
  };
  const Case cases[] = {
      {"8-bit 200 x 100 at (100, 50)", Striped(200, 100, 8), 100, 50},
      {"24-bit 200 x 100 at (100, 50)", Striped(200, 100, 24), 100, 50},
      {"24-bit naming colours", Striped(200, 100, 24, false, 5), 100, 50},
      {"monochrome at the origin", Striped(37, 11, 1), 0, 0},
      {"4-bit core", Striped(31, 9, 4, true), 10, 20},
      {"cut by the window's right and bottom", Striped(200, 100, 8), 560, 430},
      {"cut by the window's left and top", Striped(200, 100, 24), -50, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteBmp("page.bmp", c.spec));
    Shown shown = ShowPage({"page.bmp", c.x, c.y});
    EXPECT_TRUE(shown.boxes.empty());
    EXPECT_TRUE(SurfacesMatch(shown.screen, Expected(c.spec, c.x, c.y)));
  }
}

TEST_F(PaintPageTest, WhatCannotBeLoadedLeavesAGreyWindow) {
  struct Case {
    const char* what;
    const char* file;
    std::string contents;  // written to "page.bmp"
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"missing picture", "gone.bmp", "", {"OpenFile() failed!"}},
      {"empty file name", "", "", {"OpenFile() failed!"}},
      {"not a DIB", "page.bmp", "MB" + std::string(60, '\0'), {"File is not a DIB!"}},
      {"only the file header", "page.bmp", "BM" + std::string(12, '\0'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteBytes("page.bmp", c.contents));
    Shown shown = ShowPage({c.file, 100, 50});
    EXPECT_EQ(shown.boxes, c.boxes);
    EXPECT_TRUE(SurfacesMatch(shown.screen, engine::Surface(640, 480, kLightGrey)));
  }
}

// Files the show may meet, good and broken. Those that make a message box say which.
struct Kind {
  std::string file;
  std::string contents;
  const char* message;  // null: no box
};

std::vector<Kind> EveryKindOfFile() {
  std::string millions = MakeBmp(Striped(8, 4, 8, false, 20));
  for (int i = 0; i < 4; ++i) millions[14 + 32 + i] = char(3'000'000 >> (8 * i));
  std::string wrapping = MakeBmp(Striped(4, 4, 8));
  wrapping[14 + 32] = 1;  // biClrUsed 0x4001: a table of 65540 bytes, 4 to a 16-bit size
  wrapping[14 + 33] = 0x40;
  BmpSpec v4 = Striped(16, 8, 8, /*core=*/true);
  v4.sizeField = 108;  // a V4 header's size over a core layout
  std::string header108 = MakeBmp(v4);
  std::string full = MakeBmp(Striped(16, 8, 8));
  return {
      {"info8.bmp", full, nullptr},
      {"core4.bmp", MakeBmp(Striped(16, 8, 4, true)), nullptr},
      {"mono.bmp", MakeBmp(Striped(16, 8, 1)), nullptr},
      {"true.bmp", MakeBmp(Striped(16, 8, 24)), nullptr},
      {"truenamed.bmp", MakeBmp(Striped(16, 8, 24, false, 7)), nullptr},
      {"header108.bmp", header108, nullptr},
      {"fourteen.bmp", "BM" + std::string(12, '\0'), nullptr},
      {"cutbits.bmp", full.substr(0, full.size() - 50), nullptr},
      {"cuttable.bmp", full.substr(0, 14 + 40 + 100), nullptr},
      {"cutheader.bmp", full.substr(0, 14 + 20), nullptr},
      {"millions.bmp", millions, nullptr},
      {"wrapping.bmp", wrapping, nullptr},
      {"missing.bmp", "", "OpenFile() failed!"},
      {"ten.bmp", "BM" + std::string(8, '\0'), "File is not a DIB!"},
      {"mb.bmp", "MB" + std::string(100, '\0'), "File is not a DIB!"},
  };
}

TEST_F(PaintPageTest, AThousandPaintsOfEveryKindGiveEverythingBack) {
  std::vector<Kind> kinds = EveryKindOfFile();
  for (const Kind& kind : kinds) {
    if (kind.file != "missing.bmp") {
      ASSERT_TRUE(WriteBytes(kind.file, kind.contents));
    }
  }
  memory::Reset();
  gPage = {"fourteen.bmp", 0, 0};
  HWND hwnd = OpenPageWindow();
  UpdateWindow(hwnd);
  int blocks = testing::LiveGlobalBlocks();
  int objects = testing::LiveGdiObjects();
  int descriptors = OpenDescriptors();

  int boxesExpected = 0;
  std::vector<std::string> boxes;
  for (int round = 0; round < 1000; ++round) {
    for (const Kind& kind : kinds) {
      if (kind.message) {
        ++boxesExpected;
        memory::AddStep([&] {
          std::vector<std::string> open = testing::OpenMessageBoxTexts();
          if (!open.empty()) boxes.push_back(open.back());
          memory::Key(VK_RETURN);
        });
      }
      PaintPage(hwnd, kind.file.c_str(), short(round % 700 - 30), short(round % 500 - 10));
    }
  }

  EXPECT_EQ(testing::LiveGlobalBlocks(), blocks);
  EXPECT_EQ(testing::LiveGdiObjects(), objects);
  EXPECT_EQ(OpenDescriptors(), descriptors);
  ASSERT_EQ(int(boxes.size()), boxesExpected);
  for (std::size_t i = 0; i < boxes.size(); i += 3) {
    EXPECT_EQ(boxes[i], "OpenFile() failed!");
    EXPECT_EQ(boxes[i + 1], "File is not a DIB!");
  }
  // The window posts the quit message as it goes; running the queue to it here keeps it
  // from ending the next test's message loop before its first message.
  DestroyWindow(hwnd);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  memory::Reset();
}

}  // namespace
}  // namespace dovra::test
