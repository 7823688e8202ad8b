// The script's file: missing, not a regular file, read-only, found under another case, or
// with a byte-order mark, a Ctrl-Z or more bytes than the player reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/regular_file.h"
#include "script_findings.h"

namespace dovra::check {
namespace {

// For a script the player can't open for reading and writing: script-read-only, under the
// name it was found by, when it opens for reading alone. Whether it did.
bool AddIfReadOnly(const std::string& name, Findings* findings) {
  std::string opened;
  int fd = kernel::OpenRegularIgnoringCase(name, O_RDONLY, &opened);
  if (fd < 0) return false;
  ::close(fd);
  findings->Add(0, 0, Kind::kScriptReadOnly,
                opened +
                    " can't be opened for reading and writing (a read-only file or "
                    "medium): the player then has no pages at all; make it writable");
  return true;
}

void AddMissing(Findings* findings) {
  if (AddIfReadOnly(SCRIPT_NAME, findings)) return;
  struct stat info;
  if (::stat(SCRIPT_NAME, &info) == 0) {
    if (S_ISREG(info.st_mode)) {
      findings->Add(0, 0, Kind::kScriptMissing,
                    SCRIPT_NAME
                    " is a file this user may not read (its permissions): the player counts "
                    "it as missing and has no pages; let the show's user read it");
    } else {
      findings->Add(0, 0, Kind::kScriptNotRegular,
                    SCRIPT_NAME
                    " is not a regular file (a folder, a device or a FIFO): the player "
                    "counts it as missing and has no pages; make it a plain text file");
    }
    return;
  }
  findings->Add(0, 0, Kind::kScriptMissing,
                "no " SCRIPT_NAME
                " in this folder: the player has no pages and shows "
                "\"OpenFile() failed!\"; write the script");
}

void AddEnd(const ScriptReading& reading, Findings* findings) {
  long hidden = reading.unreadLines;
  if (reading.end == SCRIPT_END_CTRL_Z && hidden > 0) {
    findings->Add(reading.endLine, reading.endColumn, Kind::kCtrlZ,
                  "a Ctrl-Z character ends the file here: the " + std::to_string(hidden) +
                      " line(s) after it are never read; remove it");
  }
  if (reading.end == SCRIPT_END_SIZE_LIMIT) {
    findings->Add(reading.endLine, reading.endColumn, Kind::kSizeLimit,
                  "the script is longer than 16 MB: the player stops reading here");
  }
}

}  // namespace

void AddScriptAccessFindings(const std::string& name, Findings* findings) {
  std::string opened;
  int fd = kernel::OpenRegularIgnoringCase(name, O_RDWR, &opened);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  AddIfReadOnly(name, findings);
}

void AddScriptFileFindings(const ScriptReading& reading, Findings* findings) {
  if (!reading.opened) {
    AddMissing(findings);
    return;
  }
  if (reading.openedName != SCRIPT_NAME) {
    findings->Add(0, 0, Kind::kScriptCase,
                  "the script is found as " + reading.openedName +
                      ", as the player finds it without regard to case; an exact " SCRIPT_NAME
                      " would win");
  }
  if (reading.byteOrderMark) {
    findings->Add(1, 1, Kind::kByteOrderMark,
                  "the script starts with a UTF-8 byte-order mark, which the player skips");
  }
  AddEnd(reading, findings);
}

}  // namespace dovra::check
