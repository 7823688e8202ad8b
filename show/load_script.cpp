// The show reads its script as it always has: opened for update, page lines stored into the
// table until an invalid command or the end, and nothing kept but the pages.
#include "show/load_script.h"

#include <cstdio>

#include "script/script.h"
#include "show/pages.h"

WORD LoadScript() {
  ScriptFile file = OpenScriptFile(OF_READWRITE);
  if (!file.opened) return 0;
  ScriptReader reader;
  BeginScriptFile(&reader, &file);
  ScriptStep step;
  while (!reader.ended && NextScriptStep(&reader, pages, &step)) {
    // The script's author learns on standard error which word stopped the reading.
    if (step.action == SCRIPT_INVALID) fprintf(stderr, "%s\n", step.message);
  }
  return reader.end == SCRIPT_END_INVALID ? 0 : 1;
}
