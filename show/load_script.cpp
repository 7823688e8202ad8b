// The show reads its script as it always has: opened for update unless the program chose
// otherwise, page lines stored into the table until an invalid command or the end, and nothing
// kept but the pages.
#include "show/load_script.h"

#include <cstdio>

#include "script/script.h"
#include "show/failure_witness.h"
#include "show/pages.h"

static UINT scriptOpenStyle = OF_READWRITE;

void SetScriptOpenStyle(UINT style) {
  if (style == OF_READ || style == OF_READWRITE) scriptOpenStyle = style;
}

UINT ScriptOpenStyle() {
  return scriptOpenStyle;
}

// The script's author learns on standard error which word stopped the reading; a program
// that keeps a log hears where too.
static void TellInvalidCommand(const ScriptStep& step) {
  if (!FailureWitnessed()) {
    fprintf(stderr, "%s\n", step.message);
    return;
  }
  char reason[SCRIPT_MESSAGE_SIZE + 32];
  snprintf(reason, sizeof reason, "line %ld: Invalid Command: %.20s", step.line, step.words[0]);
  WitnessFailure(FAILURE_SCRIPT, reason);
}

WORD LoadScript() {
  ScriptFile file = OpenScriptFile(scriptOpenStyle);
  if (!file.opened) {
    WitnessFailure(FAILURE_SCRIPT, scriptOpenStyle == OF_READ
                                       ? "can't be opened for reading: the show has no pages"
                                       : "can't be opened for reading and writing: the show "
                                         "has no pages");
    return 0;
  }
  ScriptReader reader;
  BeginScriptFile(&reader, &file);
  ScriptStep step;
  while (!reader.ended && NextScriptStep(&reader, pages, &step)) {
    if (step.action == SCRIPT_INVALID) TellInvalidCommand(step);
  }
  return reader.end == SCRIPT_END_INVALID ? 0 : 1;
}
