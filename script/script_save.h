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

// The bytes of `original` changed so that reading them into an empty table gives `edited`;
// names compare up to their NUL. A changed page rewrites the line that sets it last, in that
// line's own indent, "page" word, first separator and line end, with its hotspots up to the
// last one in use; what the reading ignores at the line's end (after a NUL, past the 35th
// word) stays ignored there. A new page gets a line after the last page line the show reads,
// written like that line; a page emptied in `edited` loses every line that sets it. A page
// whose record no line can give (a picture name with capitals, a space, a comma, a line end,
// or longer than 12 characters) leaves the whole script as it was.
ScriptSave SaveScript(const std::string& original, const Page (&edited)[PAGE_COUNT]);

// SaveScript's bytes: the original, unchanged, when some page can't be written.
std::string RewriteScript(const std::string& original, const Page (&edited)[PAGE_COUNT]);
