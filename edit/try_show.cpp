// The player's page table and current page are the show's globals: each move loads the
// document into them, lets the show's own function move, and reads the page back.
#include "try_show.h"

#include <cstdio>
#include <cstring>

#include "engine/font.h"
#include "show/pages.h"

namespace dovra::edit {
namespace {

void Load(const PageTable& table, short page) {
  std::memcpy(pages, table.data(), sizeof pages);
  currentPage = page;
}

}  // namespace

void TryShow::Start(short page) {
  page_ = page;
  readout_.clear();
  chime_ = false;
  ++serial_;
}

void TryShow::Click(const PageTable& table, short x, short y, bool shift) {
  if (!OnPage()) return;
  chime_ = false;
  if (shift) {
    // What the player writes at the window's corner.
    char text[80];
    std::snprintf(text, sizeof text, "%02d  %03d,%03d", page_, x, y);
    readout_ = text;
    ++serial_;
    return;
  }
  Load(table, page_);
  ClickResult result = ClickPage(x, y);
  if (result == CLICK_NOHIT) return;
  chime_ = true;
  page_ = currentPage;
  readout_.clear();
  ++serial_;
}

void TryShow::Key(const PageTable& table, int key) {
  if (page_ == QUIT_PAGE || page_ < 0) return;
  Load(table, page_);
  switch (key) {
    case 1: GoFirstPage(); break;
    case 2: GoPreviousPage(); break;
    case 3: GoNextPage(); break;
    case 4: GoLastPage(); break;
    default: return;
  }
  page_ = currentPage;
  readout_.clear();
  chime_ = false;
  ++serial_;
}

void TryShow::StartFromTitle() {
  if (page_ >= 0) return;
  Start(0);
}

nlohmann::json TryShow::State(const check::PictureFacts* shown) const {
  nlohmann::json state = {{"page", page_},
                          {"title", page_ < 0},
                          {"ended", page_ == QUIT_PAGE},
                          {"readout", readout_},
                          {"chime", chime_},
                          {"screen", serial_},
                          {"message", ""}};
  // The message box the player's paint puts up for a page it can't show.
  if (OnPage()) {
    if (shown == nullptr || !shown->found)
      state["message"] = "OpenFile() failed!";
    else if (!shown->bitmap)
      state["message"] = "File is not a DIB!";
  }
  return state;
}

engine::Surface TryShow::Screen(const engine::Surface& painted) const {
  engine::Surface screen = painted;
  if (!readout_.empty()) {
    // TextOut with a fresh device context: black on an opaque white cell.
    engine::DrawText(screen, screen.bounds(), 10, 10, readout_.c_str(), int(readout_.size()),
                     engine::Pixel(0, 0, 0), engine::Pixel(255, 255, 255), true);
  }
  return screen;
}

}  // namespace dovra::edit
