// "Try it": the show played inside the editor by the player's own rules. Clicks and the
// operator's keys move through the document's pages with the very functions the player
// calls (ClickPage, GoNextPage, ...), and the screen is the player's paint with its Shift-click
// read-out drawn as the player draws it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/surface.h"
#include "show_document.h"
#include "show_facts.h"

namespace dovra::edit {

class TryShow {
 public:
  // Starts at `page`, as if the visitor had just come to it.
  void Start(short page);
  // A click at (x, y) of the window; with Shift, the read-out instead.
  void Click(const PageTable& pages, short x, short y, bool shift);
  // F1 to F4 (`key` 1 to 4).
  void Key(const PageTable& pages, int key);
  // OK on the title dialog: the show starts again at page 0.
  void StartFromTitle();

  // Where the show is, what the visitor sees and hears; `shown` is the page's facts.
  nlohmann::json State(const check::PictureFacts* shown) const;
  // The window as the player shows it now: `painted` (the page's paint, or the grey window)
  // with the read-out over it.
  engine::Surface Screen(const engine::Surface& painted) const;

  short page() const { return page_; }
  bool OnPage() const { return page_ >= 0 && page_ != QUIT_PAGE; }
  long serial() const { return serial_; }

 private:
  short page_ = 0;          // as the player's currentPage: negative for the title, QUIT_PAGE
  std::string readout_;     // the Shift-click text, until the window is painted again
  bool chime_ = false;      // the last click hit a hotspot
  long serial_ = 0;         // moves on whenever the screen changes
};

}  // namespace dovra::edit
