// The show's reading of its script at the title: the steps of the script's reading run into
// the page table until the reading ends.
#pragma once

#include "win16.h"

// Reads "dovra.ini" from the current directory (or, when there is none, the one regular file
// whose name differs from it only in case) into the page table. 1 when the reading ran to the
// end of the file (or to a read error), 0 when no such regular file can be opened for update or
// a line starts with a word other than "page". An invalid command is told on standard error.
WORD LoadScript();
