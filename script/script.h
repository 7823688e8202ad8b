// The script "dovra.ini": reading it into the page table.
#pragma once

#include <cstdio>

#include "win16.h"

#define SCRIPT_NAME "dovra.ini"
#define SCRIPT_LINE_SIZE 256  // a line is taken in pieces of at most 255 characters
#define SCRIPT_WORDS 35       // "page", number, file, x, y and six hotspots of five words
// No script of 50 pages needs more by far; a longer file is read as if it ended here, so that
// an endless file can't keep the show reading for good.
#define SCRIPT_SIZE_LIMIT (16L * 1024 * 1024)

// Reads "dovra.ini" from the current directory (or, when there is none, the one regular file
// whose name differs from it only in case) into the page table. 1 when the reading ran to the
// end of the file (or to a read error), 0 when no such regular file can be opened for update or
// a line starts with a word other than "page".
WORD LoadScript();

// The reading itself, over a stream already open; the stream is left open.
WORD ReadScript(FILE* script);

// Splits `line` in place at spaces, commas and the line feed, lowering A-Z, and points all
// 35 `words` into it; the words past the end of the line are empty.
void SplitWords(char* line, char* words[SCRIPT_WORDS]);

// A word's number as atol reads it, kept to its low 16 bits read with a sign.
short ScriptNumber(const char* word);
