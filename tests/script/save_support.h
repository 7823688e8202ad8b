// What the save tests share: a script read as the show reads it, pages written the way a
// script writes them, and readable comparisons of bytes and tables.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace dovra::test
