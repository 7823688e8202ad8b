// The author's edits as the page sends them: one JSON object each, turned into one change of
// the document. Every number is checked here, so that the document only ever holds what a
// script line can say.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "show_document.h"

namespace dovra::edit {

struct EditOutcome {
  std::string error;  // why nothing was changed, for the author; empty when done
  int page = -1;      // where the author's selection goes: the page and hotspot (1-6) made
  int slot = 0;
};

// Carries out `op` on the document; `pictures` are the folder's pictures, which a new page
// takes its picture from.
EditOutcome ApplyEdit(ShowDocument* document, const nlohmann::json& op,
                      const std::vector<std::string>& pictures);

// The lowest page number the document doesn't show, or -1 when all 50 are taken.
int FirstFreePage(const ShowDocument& document);

// Puts `spot` into `page` where the player tries it after the hotspots it tries now, before
// any slot left dead by the end of the list; the slot, or -1 when the page has no room.
int InsertHotspot(Page* page, const Hotspot& spot);

}  // namespace dovra::edit
