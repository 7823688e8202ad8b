#include "shell/pages.h"

Page pages[PAGE_COUNT];
short currentPage;

// Numbers outside the table name no page; keeping them on an empty record means no caller
// has to guard an index before reading.
static const Page emptyPage = {};

static BOOL InTable(int n) {
  return n >= 0 && n < PAGE_COUNT;
}

BOOL PageRecordDefined(const Page* page) {
  return page->file[0] != '\0';
}

static BOOL Defined(int n) {
  return InTable(n) && PageRecordDefined(&pages[n]);
}

const Page* PageAt(short n) {
  return InTable(n) ? &pages[n] : &emptyPage;
}

BOOL PageDefined(short n) {
  return Defined(n);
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

BOOL EndsHotspotList(const Hotspot* spot) {
  return spot->left == spot->right;
}

BOOL HotspotHolds(const Hotspot* spot, short x, short y) {
  return spot->left <= x && x <= spot->right && spot->top <= y && y < spot->bottom;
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
