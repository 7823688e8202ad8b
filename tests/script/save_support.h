// What the save tests share: a script read as the show reads it, pages written the way a
// script writes them, and readable comparisons of bytes and tables.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "script/page_record.h"
#include "script/script.h"
#include "script/script_save.h"

namespace dovra::test {

struct PageTable {
  Page pages[PAGE_COUNT];
};

// The table the show has after reading `bytes` at start, from an empty one.
inline PageTable ReadAsShow(const std::string& bytes) {
  PageTable table;
  std::memset(&table, 0, sizeof table);
  ScriptReader reader;
  BeginScript(&reader, (const unsigned char*)bytes.data(), (long)bytes.size(), SCRIPT_END_OF_FILE);
  auto step = std::make_unique<ScriptStep>();
  while (!reader.ended && NextScriptStep(&reader, table.pages, step.get())) {
  }
  return table;
}

// Hotspots in the order a script writes them: left, top, right, bottom, target.
struct ScriptSpot {
  short left, top, right, bottom, target;
};

inline Hotspot Spot(const ScriptSpot& s) {
  return Hotspot{s.left, s.right, s.top, s.bottom, s.target};
}

inline Page MakePage(const char* file, short x, short y, std::vector<ScriptSpot> spots = {}) {
  Page page = {};
  // Names up to the whole field, so that tests can hand the save names it must refuse.
  std::memcpy(page.file, file, strnlen(file, PAGE_FILE_SIZE));
  page.x = x;
  page.y = y;
  for (size_t k = 0; k < spots.size(); k++) page.hotspots[k] = Spot(spots[k]);
  return page;
}

// Bytes with line ends, NULs, Ctrl-Z and other control characters made visible.
inline std::string Shown(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      shown += "\\n\n";
    } else if (c < 32 || c >= 127 || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      shown += escape;
    } else {
      shown += (char)c;
    }
  }
  return shown;
}

// A page as its name up to the NUL and its numbers in the order a script writes them.
inline std::string Described(const Page& page) {
  std::string text = "\"" + Shown(std::string(page.file, strnlen(page.file, PAGE_FILE_SIZE))) +
                     "\" " + std::to_string(page.x) + " " + std::to_string(page.y);
  for (const Hotspot& h : page.hotspots) {
    for (short value : {h.left, h.top, h.right, h.bottom, h.target})
      text += " " + std::to_string(value);
  }
  return text;
}

inline void ExpectSameTable(const PageTable& got, const PageTable& want) {
  for (int n = 0; n < PAGE_COUNT; n++)
    EXPECT_EQ(Described(got.pages[n]), Described(want.pages[n])) << "page " << n;
}

// Where the show stops reading `bytes`: at the first Ctrl-Z or at the line of an invalid
// command, whichever comes first; the size of the bytes when it reads them all.
inline size_t ReadingEnd(const std::string& bytes) {
  size_t end = std::min(bytes.find('\x1a'), bytes.size());
  ScriptReader reader;
  BeginScript(&reader, (const unsigned char*)bytes.data(), (long)bytes.size(), SCRIPT_END_OF_FILE);
  auto step = std::make_unique<ScriptStep>();
  Page table[PAGE_COUNT] = {};
  while (!reader.ended && NextScriptStep(&reader, table, step.get())) {
    if (step->action == SCRIPT_INVALID) end = std::min(end, (size_t)step->start);
  }
  return end;
}

// The edits an editor makes, each alone and all together.
enum EditorEdit { MOVE_HOTSPOTS = 1, ADD_PAGE = 2, DELETE_PAGE = 4 };

// Every defined page's first hotspot one pixel to the right; a page at the first number
// without a picture; the first defined page deleted.
inline PageTable Edited(const PageTable& read, int edits) {
  PageTable edited = read;
  int firstDefined = -1, firstFree = -1;
  for (int n = 0; n < PAGE_COUNT; n++) {
    Page& page = edited.pages[n];
    if (page.file[0] == '\0') {
      if (firstFree < 0) firstFree = n;
      continue;
    }
    if (firstDefined < 0) firstDefined = n;
    if (edits & MOVE_HOTSPOTS) {
      page.hotspots[0].left = (short)(page.hotspots[0].left + 1);
      page.hotspots[0].right = (short)(page.hotspots[0].right + 1);
    }
  }
  if ((edits & ADD_PAGE) && firstFree >= 0)
    edited.pages[firstFree] = MakePage("added.bmp", 3, 4, {{10, 20, 30, 40, 0}});
  if ((edits & DELETE_PAGE) && firstDefined >= 0) edited.pages[firstDefined] = Page{};
  return edited;
}

// Saved unedited, a script keeps every byte; saved after each kind of edit, it reads back
// as exactly the edited table and keeps every byte from where the reading stops.
inline void ExpectSavesRoundTrip(const std::string& original) {
  PageTable read = ReadAsShow(original);
  EXPECT_EQ(Shown(RewriteScript(original, read.pages)), Shown(original));
  const std::string unread = original.substr(ReadingEnd(original));
  for (int edits :
       {+MOVE_HOTSPOTS, +ADD_PAGE, +DELETE_PAGE, MOVE_HOTSPOTS | ADD_PAGE | DELETE_PAGE}) {
    SCOPED_TRACE("edits " + std::to_string(edits));
    PageTable edited = Edited(read, edits);
    ScriptSave save = SaveScript(original, edited.pages);
    EXPECT_EQ(save.error, "");
    PageTable again = ReadAsShow(save.bytes);
    EXPECT_EQ(std::memcmp(&again, &edited, sizeof again), 0) << Shown(save.bytes);
    ExpectSameTable(again, edited);
    EXPECT_TRUE(save.bytes.ends_with(unread)) << Shown(save.bytes);
  }
}

}  // namespace dovra::test
