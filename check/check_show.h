// Checking the show in the current folder: everything found, in the script's order.
#pragma once

#include <memory>

#include "findings.h"
#include "show_facts.h"

namespace dovra::check {

// Reads and judges the show of the current folder. The facts are kept for the map.
std::unique_ptr<ShowFacts> CheckShow(Findings* findings);
// Judges the script `file` as if it were the folder's, with the pictures learnt by `gather`:
// the editor's show before it is saved.
std::unique_ptr<ShowFacts> CheckShow(const ScriptFile& file, const PictureGatherer& gather,
                                     Findings* findings);

}  // namespace dovra::check
