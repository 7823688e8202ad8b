// The script's text-mode reading: lines of at most 255 characters, carriage returns dropped,
// Ctrl-Z as the end, a leading byte-order mark skipped, and no more than SCRIPT_SIZE_LIMIT bytes.
#pragma once

#include "script/script.h"

// Like fgets, reads up to the line feed or 255 characters, whichever comes first, into `line`
// and gives its length and its bytes [start, stop); a NUL is kept, and so ends the line's text.
// FALSE when nothing is left before the end of the bytes, a read error (which drops what was
// read of the line) or, until `reader->ended`, a Ctrl-Z; `reader->atCtrlZ` says it was one.
// Once the reading has ended, Ctrl-Z is dropped like a carriage return.
BOOL ReadScriptPiece(ScriptReader* reader, char line[SCRIPT_LINE_SIZE], int* length, long* start,
                     long* stop);
