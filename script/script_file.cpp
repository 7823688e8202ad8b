// Taking the script's bytes from the current folder through the platform's file calls, so
// that it is found as the pictures are (a name that differs only in case, regular files only).
#include <algorithm>

#include "script/script.h"

#define SCRIPT_READ_PIECE 32767

ScriptFile OpenScriptFile(UINT style) {
  ScriptFile script = {};
  script.bytesEnd = SCRIPT_END_OF_FILE;
  OFSTRUCT info;
  HFILE file = OpenFile(SCRIPT_NAME, &info, style);
  if (file == HFILE_ERROR) return script;
  script.opened = TRUE;
  script.name = info.szPathName;
  for (;;) {
    long room = SCRIPT_SIZE_LIMIT - (long)script.bytes.size();
    if (room <= 0) {
      script.bytesEnd = SCRIPT_END_SIZE_LIMIT;
      break;
    }
    UINT want = (UINT)std::min<long>(room, SCRIPT_READ_PIECE);
    std::size_t had = script.bytes.size();
    script.bytes.resize(had + want);
    UINT got = _lread(file, &script.bytes[had], want);
    if (got == (UINT)-1) {
      script.bytes.resize(had);
      script.bytesEnd = SCRIPT_END_READ_ERROR;
      break;
    }
    script.bytes.resize(had + got);
    if (got < want) break;  // _lread fills what it can, so a short count is the end
  }
  _lclose(file);
  return script;
}
