// The rules a page record is read by, in one place: the player judges clicks by them, the
// checker judges the script by them and the editor writes hotspots by them.
#include "script/page_record.h"

BOOL PageRecordDefined(const Page* page) {
  return page->file[0] != '\0';
}

BOOL EndsHotspotList(const Hotspot* spot) {
  return spot->left == spot->right;
}

BOOL HotspotHolds(const Hotspot* spot, short x, short y) {
  return spot->left <= x && x <= spot->right && spot->top <= y && y < spot->bottom;
}

RECT HotspotRegion(const Hotspot* spot) {
  // Both columns belong to the hotspot, so its region ends one past `right`; int keeps
  // right + 1 from wrapping at 32767.
  RECT r = {spot->left, spot->top, spot->right + 1, spot->bottom};
  if (r.right <= r.left || r.bottom <= r.top) r = RECT{0, 0, 0, 0};
  return r;
}

void SetHotspotRegion(Hotspot* spot, const RECT* region) {
  spot->left = (short)region->left;
  spot->top = (short)region->top;
  spot->right = (short)(region->right - 1);
  spot->bottom = (short)region->bottom;
}

int HotspotWord(int slot, HotspotField field) {
  return PAGE_WORD_Y + 1 + HOTSPOT_WORDS * slot + (int)field;
}
