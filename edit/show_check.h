// The editor's show judged by the checker: the script the document would be saved as, read
// and checked exactly as dovra-check reads and checks a folder's, each finding placed on the
// page and hotspot its column names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "check_show.h"
#include "picture_memory.h"

namespace dovra::edit {

struct PlacedFinding {
  check::Finding finding;
  int page = -1;  // the page whose line it is on, or -1
  int slot = 0;   // the hotspot (1-6) whose words it points at, or 0
};

struct CheckedShow {
  std::string script;  // the text checked
  std::unique_ptr<check::ShowFacts> facts;
  check::Findings findings;
  std::vector<PlacedFinding> placed;  // in the script's order, as dovra-check prints them
};

// Checks `script` as if it were the folder's script called `name`; `onDisk` when a script by
// that name is in the folder, whose access the player's opening depends on too.
std::unique_ptr<CheckedShow> CheckScript(const std::string& name, const std::string& script,
                                         PictureMemory* memory, bool onDisk);

// The page and hotspot a finding at `line` and `column` points at, by the words of the line
// read there.
PlacedFinding Place(const check::ShowFacts& facts, const check::Finding& finding);

}  // namespace dovra::edit
