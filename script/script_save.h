// Saving a script the author changed in the editor. Scripts are written by hand, so a save
// changes only the lines of the pages that changed and keeps every other byte: spacing, line
// ends, a byte-order mark, and whatever stands after the point where the show stops reading.
#pragma once

#include <string>

#include "script/page_record.h"

struct ScriptSave {
  std::string bytes;  // the script to write; the original itself when `error` is set
  // Empty when every changed page could be written; else one line for each page that can't,
  // such as "page 3: the picture name has capital letters, which the show reads as small".
  std::string error;
};

// The bytes of `original` changed so that reading them into an empty table gives `edited`.
// A changed page rewrites the line that sets it in that line's own style, a new page gets a
// line after the last page line the show reads, and a page emptied in `edited` loses every
// line that sets it. A page whose record no line can give (a picture name with capitals, a
// space or comma, or longer than 12 characters) leaves the whole script as it was.
ScriptSave SaveScript(const std::string& original, const Page (&edited)[PAGE_COUNT]);

// SaveScript's bytes: the original, unchanged, when some page can't be written.
std::string RewriteScript(const std::string& original, const Page (&edited)[PAGE_COUNT]);
