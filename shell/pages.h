// The page table: what the script says about each page, which page is shown, and the rules
// by which the function keys and a click move between pages.
#pragma once

#include "win16.h"

static_assert(sizeof(short) == 2, "page numbers and coordinates are 16-bit");

#define PAGE_COUNT 50
#define HOTSPOT_COUNT 6
#define PAGE_FILE_SIZE 14
#define QUIT_PAGE 1000

// One clickable rectangle. Both columns `left` and `right` belong to it; the `top` row does,
// the `bottom` row does not. A slot whose `left` equals its `right` ends the page's list.
struct Hotspot {
  short left;
  short right;
  short top;
  short bottom;
  short target;  // page to go to; QUIT_PAGE ends the show, a negative one brings the title back
};

struct Page {
  char file[PAGE_FILE_SIZE];  // picture file, NUL-terminated; empty when the page is not defined
  short x;                    // where the picture's top-left corner goes
  short y;
  Hotspot hotspots[HOTSPOT_COUNT];
};

extern Page pages[PAGE_COUNT];
// Negative: the title dialog is due. 0 to 49: the page shown. QUIT_PAGE: the show is ending.
extern short currentPage;

// Page `n`'s record, or an empty page (no picture, no hotspots) for a number outside the table.
const Page* PageAt(short n);
BOOL PageDefined(short n);
// What makes a page record defined: a picture name. Shared with the checker, which judges a
// copy of the table.
BOOL PageRecordDefined(const Page* page);

void GoFirstPage();     // F1
void GoPreviousPage();  // F2
void GoNextPage();      // F3
void GoLastPage();      // F4

// The rules a click is judged by, shared with the checker: a slot whose `left` equals its
// `right` ends the page's list; a hotspot holds the point (x, y) by the rule given above.
BOOL EndsHotspotList(const Hotspot* spot);
BOOL HotspotHolds(const Hotspot* spot, short x, short y);

enum ClickResult { CLICK_NOHIT, CLICK_MOVED, CLICK_QUIT };

// Follows the first hotspot of the current page that holds the point (x, y).
ClickResult ClickPage(short x, short y);
