// What a page line says about one page: its picture, where it goes and its hotspots, and the
// rules that every program reads a record by (which slot ends the list, which pixels a hotspot
// holds, which word of a line fills which field).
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

// What makes a page record defined: a picture name.
BOOL PageRecordDefined(const Page* page);

// A slot whose `left` equals its `right` ends the page's list.
BOOL EndsHotspotList(const Hotspot* spot);
// Whether a click at (x, y) lands in the hotspot.
BOOL HotspotHolds(const Hotspot* spot, short x, short y);
// The pixels a hotspot holds as a rectangle with exclusive right and bottom edges; an empty
// one (right <= left or bottom <= top) when it holds none. The pixels at (x, y) with
// left <= x < right and top <= y < bottom are exactly those HotspotHolds takes.
RECT HotspotRegion(const Hotspot* spot);
// The slot's four numbers that make it hold exactly the pixels of `region` (exclusive right
// and bottom edges): the inverse of HotspotRegion.
void SetHotspotRegion(Hotspot* spot, const RECT* region);

// Where a page line's words stand: 0 "page", 1 the number, 2 the picture, 3 and 4 its place,
// then five words for each hotspot, written left, top, right, bottom, target.
#define PAGE_WORD_NUMBER 1
#define PAGE_WORD_FILE 2
#define PAGE_WORD_X 3
#define PAGE_WORD_Y 4
enum HotspotField { HOTSPOT_LEFT, HOTSPOT_TOP, HOTSPOT_RIGHT, HOTSPOT_BOTTOM, HOTSPOT_TARGET };
#define HOTSPOT_WORDS 5
// The word of a page line that holds `field` of hotspot `slot`.
int HotspotWord(int slot, HotspotField field);
