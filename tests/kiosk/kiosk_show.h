// A show for the kiosk's tests on the memory display, and the test's side of the kiosk's SDL
// display: what the visitor does goes through the kiosk's overlay first, and what the
// overlay gives is what the show is sent. The show is a table of solid-coloured pages whose
// hotspots the test gives.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/memory/memory.h"
#include "display/sdl/overlay.h"
#include "shell/main_window.h"
#include "support/bmp_writer.h"
#include "support/headless_program.h"
#include "support/scratch_dir.h"

namespace dovra::test {

using display::InputEvent;

struct ShowPage {
  std::uint32_t colour;  // the whole picture; 0 for a picture that is missing
  std::string hotspots;  // as the page line writes them
};

class KioskShowTest : public HeadlessTest {
 protected:
  // Writes the pages (page 0 first) and the script.
  void WriteShow(const std::vector<ShowPage>& pages) {
    std::string script;
    for (std::size_t n = 0; n < pages.size(); ++n) {
      const std::string name = "page" + std::to_string(n) + ".bmp";
      if (pages[n].colour != 0) dir.Write(name, SolidPicture(pages[n].colour));
      script += "page " + std::to_string(n) + " " + name + " 0 0  " + pages[n].hotspots + "\r\n";
    }
    dir.Write("dovra.ini", script);
  }

  // Adds a step; the show runs it the next time it waits for input.
  void Then(memory::Step step) {
    ++stepsAdded_;
    memory::AddStep([this, step = std::move(step)] {
      ++stepsRun_;
      step();
    });
  }

  // Sends the show what the kiosk's display would after the overlay's answer: presses and
  // releases as they are, a key by its press (the memory display adds the release).
  static void Deliver(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
      switch (e.kind) {
        case InputEvent::kMouseDown:
          memory::Press(e.x, e.y, e.shift);
          break;
        case InputEvent::kMouseUp:
          memory::Release(e.x, e.y);
          break;
        case InputEvent::kKeyDown:
          memory::Key(e.vk, e.shift, e.alt, e.repeat);
          break;
        default:
          break;
      }
    }
  }

  static InputEvent KeyEvent(InputEvent::Kind kind, unsigned vk, bool shift = false) {
    InputEvent e;
    e.kind = kind;
    e.vk = vk;
    e.shift = shift;
    return e;
  }

  static InputEvent MouseEvent(InputEvent::Kind kind, int x, int y, bool shift = false) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.shift = shift;
    return e;
  }

  // Runs the show through every step; a show that ended first fails the test.
  int Run() {
    const int status = WinMain(1, 0, const_cast<char*>(""), SW_SHOWNORMAL);
    EXPECT_EQ(stepsRun_, stepsAdded_) << "the show ended before its last steps";
    return status;
  }

  static std::chrono::steady_clock::time_point At(std::chrono::milliseconds when) {
    return std::chrono::steady_clock::time_point{} + when;
  }

  ScratchDir dir;

 private:
  int stepsAdded_ = 0, stepsRun_ = 0;

  static std::string SolidPicture(std::uint32_t colour) {
    BmpSpec spec;
    spec.width = 640;
    spec.height = 480;
    spec.bitCount = 24;
    spec.pixel = [colour](int, int) { return colour; };
    return MakeBmp(spec);
  }
};

// The colour of the scaled page under the overlay in DrawnOverPage.
inline constexpr std::uint32_t kPage = 0x336699;

// The scaled screen as the kiosk's display makes it: the scaled show (here every pixel
// kPage), the overlay's look drawn over it, the display's own way.
inline engine::Surface DrawnOverPage(const display::sdl::OverlayLook& look, int width, int height) {
  engine::Surface out(width, height, kPage);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_XRGB8888);
  EXPECT_NE(target, nullptr) << SDL_GetError();
  if (target) display::sdl::DrawOverlay(target, look);
  SDL_FreeSurface(target);
  return out;
}

}  // namespace dovra::test
