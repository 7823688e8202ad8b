// Judging a gathered show: its pictures, its hotspots and the show as a whole.
#pragma once

#include "findings.h"
#include "show_facts.h"

namespace dovra::check {

void AddPictureFindings(const ShowFacts& facts, Findings* findings);
void AddHotspotFindings(const ShowFacts& facts, Findings* findings);
void AddReachFindings(const ShowFacts& facts, Findings* findings);

// Where a page's findings go: the column of word `word` on the line that set the page.
struct Place {
  long line = 0;
  int column = 0;
};
Place PlaceOf(const ShowFacts& facts, int page, int word);

}  // namespace dovra::check
