// What can go wrong in the script itself: its file, its lines and its words.
#pragma once

#include <string>

#include "findings.h"
#include "script_reading.h"

namespace dovra::check {

// Why the player found no script, when it found none.
void AddScriptFileFindings(const ScriptReading& reading, Findings* findings);
// That the player can't open the script `name` of the current folder as it opens it, for
// reading and writing, when it can be read: a show edited in memory is read from there.
void AddScriptAccessFindings(const std::string& name, Findings* findings);
// What each line read (or left unread) means, word by word.
void AddScriptLineFindings(const ScriptReading& reading, Findings* findings);

}  // namespace dovra::check
