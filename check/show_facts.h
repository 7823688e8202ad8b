// Everything the checker learns about a show folder before judging it: the script's record,
// the page table the player's loader left, and each page's picture as the player reads and
// paints it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/surface.h"
#include "script_reading.h"
#include "script/page_record.h"
#include "show/show_window.h"

namespace dovra::check {

// The player's window, which pictures and hotspots are judged against.
inline constexpr engine::Rect kWindow = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

struct PictureFacts {
  bool found = false;   // OpenFile opened it
  // Why it wasn't, when something is there by its exact name ("is a folder, ...").
  std::string notOpened;
  std::string foundAs;  // the name it was found under
  long length = 0;
  bool bitmap = false;    // long enough and starting with "BM": LoadDibFile reads it
  std::string otherKind;  // "PNG", "JPEG", "GIF" when it is one of those instead
  bool loaded = false;    // LoadDibFile read it into a block (a giant one it refuses)
  std::uint32_t headerSize = 0;
  std::uint32_t compression = 0;  // an info header's
  std::uint32_t bitsAt = 0;       // where the file header says the pixel bits start
  std::uint32_t bitsFound = 0;    // where the player reads them, counted from the file's start
  long width = 0, height = 0;     // as the header queries read them
  int bitCount = 0;
  // The paint draws pixels of this kind: bits a pixel, compression and sizes it knows.
  bool drawable = false;
  // The window as PaintPage leaves it, or null; shared, so that facts are copied cheaply.
  std::shared_ptr<const engine::Surface> painted;
};

struct ShowFacts {
  ScriptReading script;
  std::array<Page, PAGE_COUNT> pages{};
  // The line that set each page (the last one naming it), or null.
  std::array<const LineRecord*, PAGE_COUNT> pageLine{};
  std::array<PictureFacts, PAGE_COUNT> pictures{};
};

// Reads the show in the current folder as the player would.
void GatherShowFacts(ShowFacts* facts);

// Learns what the player makes of a defined page's picture: finds, measures and paints it.
void GatherPictureFacts(const Page& page, PictureFacts* picture);
// Something that fills in a page's picture facts as GatherPictureFacts does; the editor's
// remembers pictures it has already painted.
using PictureGatherer = std::function<void(const Page& page, PictureFacts* picture)>;
// The same with the script's bytes given (the editor's unsaved show) and the pictures learnt
// by `gather`; the pictures are still the current folder's.
void GatherShowFacts(ShowFacts* facts, const ScriptFile& file, const PictureGatherer& gather);

// A page the player can show: its number names a record with a picture name.
bool Defined(const ShowFacts& facts, int page);

}  // namespace dovra::check
