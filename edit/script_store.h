// The script on disk: read as the player finds it, and written back without ever leaving a
// half-written script, without losing the one that was there, and never over a script that
// someone else changed since it was read.
#pragma once

#include <string>

#include "script/script.h"

namespace dovra::edit {

struct DiskScript {
  bool exists = false;
  std::string name = SCRIPT_NAME;  // as found, which may differ from dovra.ini in case
  std::string bytes;
  ScriptEnd bytesEnd = SCRIPT_END_OF_FILE;
  bool operator==(const DiskScript&) const = default;
};

// The script of the current folder, found as the player finds it, read-only ones included.
DiskScript ReadDiskScript();

enum class SaveStatus { kSaved, kConflict, kFailed };

struct SaveOutcome {
  SaveStatus status = SaveStatus::kFailed;
  std::string error;  // for kFailed, and what changed for kConflict
  DiskScript saved;   // the script as it now is on disk
};

// Writes `text` as the folder's script: a temporary file beside it, flushed to the disk and
// renamed over it, with the script's mode kept; the script that was there is kept as NAME~.
// Refused with kConflict when the script on disk is no longer `expected`, unless `overwrite`.
SaveOutcome WriteScriptFile(const DiskScript& expected, const std::string& text, bool overwrite);

}  // namespace dovra::edit
