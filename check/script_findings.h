// What can go wrong in the script itself: its file, its lines and its words.
#pragma once

#include "findings.h"
#include "script_reading.h"

namespace dovra::check {

// Why the player found no script, when it found none.
void AddScriptFileFindings(const ScriptReading& reading, Findings* findings);
// What each line read (or left unread) means, word by word.
void AddScriptLineFindings(const ScriptReading& reading, Findings* findings);

}  // namespace dovra::check
