// The show's reading of its script at the title: the steps of the script's reading run into
// the page table until the reading ends.
#pragma once

#include "win16.h"

// Reads "dovra.ini" from the current directory (or, when there is none, the one regular file
// whose name differs from it only in case) into the page table. 1 when the reading ran to the
// end of the file (or to a read error), 0 when no such regular file can be opened in the
// script's open style or a line starts with a word other than "page". An invalid command is
// told on standard error, or to the failure witness when a program has set one.
WORD LoadScript();

// How the script is opened: for update (OF_READWRITE), as the show always has, so that a
// script that can't be written counts as missing. A program whose show may be read-only (the
// kiosk at a station) chooses OF_READ once, before the show starts; the player never does.
// Other styles are ignored.
void SetScriptOpenStyle(UINT style);
UINT ScriptOpenStyle();
