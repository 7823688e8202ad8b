// The page table and the moves between pages.
#include "show/pages.h"

Page pages[PAGE_COUNT];
short currentPage;

// Numbers outside the table name no page; keeping them on an empty record means no caller
// has to guard an index before reading.
static const Page emptyPage = {};

static BOOL InTable(int n) {
  return n >= 0 && n < PAGE_COUNT;
}

static BOOL Defined(int n) {
  return InTable(n) && PageRecordDefined(&pages[n]);
}

const Page* PageAt(short n) {
  return InTable(n) ? &pages[n] : &emptyPage;
}

void GoFirstPage() {
  currentPage = 0;
}

void GoPreviousPage() {
  if (currentPage > 0) currentPage--;
}

void GoNextPage() {
  if (Defined(currentPage + 1)) currentPage++;
}

void GoLastPage() {
  while (Defined(currentPage + 1)) currentPage++;
}

ClickResult ClickPage(short x, short y) {
  if (!InTable(currentPage)) return CLICK_NOHIT;
  const Page* page = &pages[currentPage];
  for (int k = 0; k < HOTSPOT_COUNT; k++) {
    const Hotspot* spot = &page->hotspots[k];
    if (EndsHotspotList(spot)) return CLICK_NOHIT;
    if (HotspotHolds(spot, x, y)) {
      currentPage = spot->target;
      return currentPage == QUIT_PAGE ? CLICK_QUIT : CLICK_MOVED;
    }
  }
  return CLICK_NOHIT;
}
