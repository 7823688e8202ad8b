// The page table: what the script says about each page, which page is shown, and the rules
// by which the function keys and a click move between pages.
#pragma once

#include "script/page_record.h"
#include "win16.h"

extern Page pages[PAGE_COUNT];
// Negative: the title dialog is due. 0 to 49: the page shown. QUIT_PAGE: the show is ending.
extern short currentPage;

// Page `n`'s record, or an empty page (no picture, no hotspots) for a number outside the table.
const Page* PageAt(short n);

void GoFirstPage();     // F1
void GoPreviousPage();  // F2
void GoNextPage();      // F3
void GoLastPage();      // F4

enum ClickResult { CLICK_NOHIT, CLICK_MOVED, CLICK_QUIT };

// Follows the first hotspot of the current page that holds the point (x, y).
ClickResult ClickPage(short x, short y);
