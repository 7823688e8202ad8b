// libFuzzer target for the script: any bytes as "dovra.ini", read into the page table, then
// every way of moving between pages from many starting pages and at many points. A rule
// of the table or of the moves that doesn't hold traps.
#include <cstdint>
#include <cstring>
#include <set>

#include "fuzz_support.h"
#include "script/script.h"
#include "show/load_script.h"
#include "show/pages.h"

using dovra::fuzz::Require;

namespace {

// Not a page number the script or the moves could set by accident.
const short kGuardPage = 0x5A5A;

// Before each input the table holds an earlier show, as when the title comes back and the
// script is read again: pages 0 to 39 except 20, each with a hotspot to the next page.
void FillTable() {
  for (int n = 0; n < PAGE_COUNT; n++) {
    Page& page = pages[n];
    page = Page{};
    if (n >= 40 || n == 20) continue;
    std::snprintf(page.file, sizeof page.file, "old%02d.bmp", n);
    page.x = short(n);
    page.y = short(-n);
    page.hotspots[0] = Hotspot{100, 540, 100, 380, short(n + 1)};
  }
}

BOOL Defined(int n) {
  return n >= 0 && n < PAGE_COUNT && pages[n].file[0] != '\0';
}

// A stored name is one word of the script: cut to 12 characters, lowered, free of the
// characters that end a word or a line.
void CheckFileName(const char* file) {
  Require(file[PAGE_FILE_SIZE - 2] == '\0' && file[PAGE_FILE_SIZE - 1] == '\0');
  for (const char* c = file; *c != '\0'; c++) {
    Require(!(*c >= 'A' && *c <= 'Z'));
    Require(std::strchr(" ,\n\r\x1a", *c) == nullptr);
  }
}

void CheckTable() {
  static const Page kEmpty = {};
  for (const Page& page : pages) CheckFileName(page.file);
  for (int n = 0; n < PAGE_COUNT; n++) Require(PageRecordDefined(PageAt(short(n))) == Defined(n));
  // Numbers outside the table all read as the one empty page, which nobody may have written.
  for (short n : {-32768, -2, -1, 50, 1000, 32767}) {
    Require(!PageRecordDefined(PageAt(n)));
    Require(std::memcmp(PageAt(n), &kEmpty, sizeof kEmpty) == 0);
  }
}

void CheckKeys(short start) {
  currentPage = start;
  GoFirstPage();
  Require(currentPage == 0);

  currentPage = start;
  GoPreviousPage();
  Require(currentPage == (start > 0 ? start - 1 : start));

  currentPage = start;
  GoNextPage();
  Require(currentPage == (Defined(start + 1) ? start + 1 : start));

  // F4 stops on the last page of the run of defined pages that follows the start.
  currentPage = start;
  GoLastPage();
  Require(currentPage >= start);
  for (int n = start + 1; n <= currentPage; n++) Require(Defined(n));
  Require(!Defined(currentPage + 1));
}

// The first hotspot before the end of the page's list that holds the point, or NULL.
const Hotspot* HotspotAt(const Page& page, short x, short y) {
  for (const Hotspot& spot : page.hotspots) {
    if (spot.left == spot.right) return nullptr;
    if (spot.left <= x && x <= spot.right && spot.top <= y && y < spot.bottom) return &spot;
  }
  return nullptr;
}

void CheckClick(short start, short x, short y) {
  currentPage = start;
  ClickResult result = ClickPage(x, y);
  if (start < 0 || start >= PAGE_COUNT) {
    Require(result == CLICK_NOHIT && currentPage == start);
    return;
  }
  const Hotspot* spot = HotspotAt(pages[start], x, y);
  if (spot == nullptr) {
    Require(result == CLICK_NOHIT && currentPage == start);
    return;
  }
  Require(currentPage == spot->target);
  Require(result == (spot->target == QUIT_PAGE ? CLICK_QUIT : CLICK_MOVED));
}

short ShortAt(const std::uint8_t* data, size_t size, size_t offset) {
  if (offset + 1 >= size) return 0;
  return short(std::uint16_t(data[offset] | data[offset + 1] << 8));
}

// Every page, the numbers at the table's edges and beyond, every target the script wrote,
// and two numbers from the input's first bytes.
std::set<short> StartingPages(const std::uint8_t* data, size_t size) {
  std::set<short> starts = {-32768, -2, -1, 0, 1, 48, 49, 50, 999, QUIT_PAGE, 32767};
  for (int n = 0; n < PAGE_COUNT; n++) {
    starts.insert(short(n));
    for (const Hotspot& spot : pages[n].hotspots) starts.insert(spot.target);
  }
  starts.insert(ShortAt(data, size, 0));
  starts.insert(ShortAt(data, size, 2));
  return starts;
}

// On and just beside the edges of each hotspot, and four points from the input's last bytes.
void CheckClicksOnPage(short n, const std::uint8_t* data, size_t size) {
  for (const Hotspot& spot : pages[n].hotspots) {
    short l = spot.left, r = spot.right, t = spot.top, b = spot.bottom;
    CheckClick(n, l, t);
    CheckClick(n, r, t);
    CheckClick(n, l, short(b - 1));
    CheckClick(n, r, b);
    CheckClick(n, short(l - 1), t);
    CheckClick(n, short(r + 1), short(b - 1));
    CheckClick(n, l, short(t - 1));
  }
  for (size_t k = 1; k <= 4 && 4 * k <= size; k++) {
    CheckClick(n, ShortAt(data, size, size - 4 * k), ShortAt(data, size, size - 4 * k + 2));
  }
}

}  // namespace

// The same bytes stepped through to the very end, as the checker and the editor read them:
// the table the show's reading leaves is the same, and the steps tile the bytes in order.
void CheckSteps(const std::uint8_t* data, size_t size, const Page (&loaded)[PAGE_COUNT]) {
  static Page table[PAGE_COUNT];
  std::memcpy(table, loaded, sizeof table);
  ScriptReader reader;
  BeginScript(&reader, data, long(size), SCRIPT_END_OF_FILE);
  static ScriptStep step;
  long last = reader.next;
  bool stored = true;
  while (NextScriptStep(&reader, table, &step)) {
    Require(step.start >= last && step.stop > step.start && step.stop <= long(size));
    Require(step.line >= 1 && step.column >= 1 && step.length > 0);
    Require(stored || step.action == SCRIPT_UNREAD);  // nothing is stored past the end
    stored = step.action != SCRIPT_UNREAD;
    last = step.stop;
  }
  Require(reader.ended);
  // The steps store what the show's own reading stored, so storing it again changes nothing.
  Require(std::memcmp(table, loaded, sizeof table) == 0);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dovra::fuzz::MakeScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FillTable();
  currentPage = kGuardPage;
  WORD loaded = 0;
  dovra::fuzz::InScratchFolder([&] {
    Require(dovra::fuzz::WriteInput(SCRIPT_NAME, data, size));
    loaded = LoadScript();
  });
  Require(loaded == 0 || loaded == 1);
  Require(currentPage == kGuardPage);  // reading the script never moves the show
  CheckTable();
  CheckSteps(data, size, pages);

  Page before[PAGE_COUNT];
  std::memcpy(before, pages, sizeof pages);
  for (short start : StartingPages(data, size)) {
    CheckKeys(start);
    CheckClick(start, 0, 0);
  }
  for (short n = 0; n < PAGE_COUNT; n++) CheckClicksOnPage(n, data, size);
  // Moving between pages reads the table and writes nothing in it.
  Require(std::memcmp(before, pages, sizeof pages) == 0);
  return 0;
}
