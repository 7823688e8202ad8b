// The script "dovra.ini": its bytes, its words and numbers, and the reading of it one piece of
// a line at a time. Each program loops over the steps itself: the player stores the pages and
// stops where the show always stopped; the checker and the editor keep every step's report
// and read on past the end, where nothing is stored.
#pragma once

#include <string>

#include "script/page_record.h"
#include "win16.h"

#define SCRIPT_NAME "dovra.ini"
#define SCRIPT_LINE_SIZE 256  // a line is taken in pieces of at most 255 characters
#define SCRIPT_WORDS 35       // "page", number, file, x, y and six hotspots of five words
// No script of 50 pages needs more by far; a longer file is read as if it ended here, so that
// an endless file can't keep the show reading for good.
#define SCRIPT_SIZE_LIMIT (16L * 1024 * 1024)
// "Invalid Command:", seven blanks, 20 characters of the word and the NUL.
#define SCRIPT_MESSAGE_SIZE 44

// ---- The file's bytes --------------------------------------------------------------------

// Why the bytes end.
enum ScriptEnd {
  SCRIPT_END_OF_FILE,
  SCRIPT_END_CTRL_Z,
  SCRIPT_END_SIZE_LIMIT,
  SCRIPT_END_READ_ERROR,
  SCRIPT_END_INVALID,
};

struct ScriptFile {
  BOOL opened = FALSE;  // the file could be opened as `OpenScriptFile` was asked
  std::string name;     // the name it was found under, which may differ from "dovra.ini" in case
  std::string bytes;    // at most SCRIPT_SIZE_LIMIT of them
  // What comes after them: the end of the file, the limit or a read error. Bytes made in
  // memory (the editor's, a test's) end with the file unless they say otherwise.
  ScriptEnd bytesEnd = SCRIPT_END_OF_FILE;
};

// Reads the script of the current folder: "dovra.ini", or the one regular file whose name
// differs from it only in case. The player opens it for update (OF_READWRITE), as the show
// always has, so a script that can't be written counts as missing; `style` may be OF_READ.
ScriptFile OpenScriptFile(UINT style);

// ---- Words -------------------------------------------------------------------------------

// Splits `line` in place at spaces, commas and the line feed, lowering A-Z, and points all
// 35 `words` into it; the words past the end of the line are empty.
void SplitWords(char* line, char* words[SCRIPT_WORDS]);

// A word's number as atol reads it, kept to its low 16 bits read with a sign.
short ScriptNumber(const char* word);

// ---- Steps -------------------------------------------------------------------------------

// What a step did with its piece.
enum ScriptAction {
  SCRIPT_SKIPPED,  // its first word is empty
  SCRIPT_PAGE,     // a page line, stored into its page
  SCRIPT_NO_PAGE,  // a page line whose number is outside the table, passed over
  SCRIPT_INVALID,  // an invalid command, which ends the reading
  SCRIPT_UNREAD,   // after the reading ended: the show never reads it
};

// The reading's state: where it stands in the bytes, and whether and why it ended.
struct ScriptReader {
  const unsigned char* bytes;
  long size;
  ScriptEnd bytesEnd;
  long next;         // the next byte to take
  long line;         // where the next character stands: 1 for the first line, column,
  int column;        // 1 for a line's first character; carriage returns are not counted
  BOOL byteOrderMark;  // a UTF-8 byte-order mark was skipped at the start
  BOOL ended;          // the show's reading is over; later steps only report
  ScriptEnd end;       // why it ended, once it has
  long endLine;        // and where
  int endColumn;
  BOOL atCtrlZ;        // a Ctrl-Z stopped the last piece and hasn't been stepped over yet
};

// One step's report on one piece of a line.
struct ScriptStep {
  long line;    // where the piece starts
  int column;
  long start;   // its bytes: [start, stop), carriage returns included; a Ctrl-Z that ends
  long stop;    // the reading is not part of it
  char text[SCRIPT_LINE_SIZE];  // the piece as read, carriage returns dropped; may hold NULs
  int length;
  // The same piece split: each word points into `split` and starts `wordOffset` characters
  // into `text`. The pointers are into the step itself, so a step is not copied.
  char split[SCRIPT_LINE_SIZE];
  char* words[SCRIPT_WORDS];
  int wordOffset[SCRIPT_WORDS];
  short page;  // word 1's number
  ScriptAction action;
  // For an invalid command, what the show tells its operator: "Invalid Command:" and the word.
  char message[SCRIPT_MESSAGE_SIZE];
};

// Starts reading `bytes` (`size` of them, then `bytesEnd`); skips a UTF-8 byte-order mark.
void BeginScript(ScriptReader* reader, const unsigned char* bytes, long size, ScriptEnd bytesEnd);
void BeginScriptFile(ScriptReader* reader, const ScriptFile* file);

// Reads the next piece and handles it: until the reading ends, a page line is stored into
// `table`; after it, the pieces are reported as SCRIPT_UNREAD and nothing is stored. FALSE when
// no piece is left. The reading ends at an invalid command (after its step), at a Ctrl-Z, at
// the end of the bytes, at the size limit or at a read error; nothing is read past the last two.
BOOL NextScriptStep(ScriptReader* reader, Page table[PAGE_COUNT], ScriptStep* step);
