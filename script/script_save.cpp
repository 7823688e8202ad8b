// Saving an edited script: the original read once more with the show's own steps to learn
// which line sets which page and how each is written, then only the lines of changed pages
// replaced, removed or added, every other byte copied through.
#include "script/script_save.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "script/script.h"

namespace {

constexpr char kCtrlZ = 26;
// A written line and its line feed fit in one piece, so the show reads it as one line.
constexpr size_t kLongestWrittenLine = SCRIPT_LINE_SIZE - 2;

// How a page line is written.
struct LineStyle {
  std::string indent;             // the blanks before "page"
  std::string pageWord = "page";  // in the case the author wrote it
  std::string separator;          // the first between two words; empty when the line has none
};

// What the reading ignores at a line's end: text after a NUL, or words past the 35th, which
// stay past it only when all six hotspots are written.
struct IgnoredTail {
  std::string bytes;
  int characters = 0;  // carriage returns not counted
  bool needsAllWords = false;
};

// A page line the show reads, with what a save needs to rewrite it, remove it or write after it.
struct PageLine {
  short page;
  ScriptAction action;  // SCRIPT_PAGE or SCRIPT_NO_PAGE
  long start;           // the piece's bytes [start, stop)
  long stop;
  // Its span: the piece, or its whole physical line when the pieces after it in that line
  // are all skipped. Rewriting or removing the span then leaves nothing of the line behind;
  // pieces that do something are kept, each still read as a line of its own.
  long spanStop;
  bool continued;  // the span stops inside its physical line, with no line end of its own
  // Otherwise the bytes that end it: "\n" or "\r\n"; at the end of the file or before a
  // Ctrl-Z, "" or the carriage returns that stand there.
  std::string lineEnd;
  LineStyle style;
  IgnoredTail tail;
};

struct ScriptLayout {
  Page table[PAGE_COUNT];
  std::vector<PageLine> lines;  // every page line read, in the file's order
  long firstLine;               // where the first line starts, after a byte-order mark
  std::string separator;        // the first page line's, else " "
  std::string lineEnd;          // the file's first line end, else "\n"
};

struct Edit {
  long start;  // the bytes [start, stop) replaced by `text`
  long stop;
  std::string text;
};

// ---- Pages -------------------------------------------------------------------------------

// Names compare up to their NUL: what follows it is never written nor read.
bool SamePage(const Page& a, const Page& b) {
  const size_t rest = sizeof(Page) - offsetof(Page, x);
  return strncmp(a.file, b.file, PAGE_FILE_SIZE) == 0 && memcmp(&a.x, &b.x, rest) == 0;
}

bool EmptyPage(const Page& page) {
  static const Page empty = {};
  return SamePage(page, empty);
}

// Why no line can give the page's picture name back, or "" when one can.
std::string NameProblem(const Page& page) {
  size_t length = strnlen(page.file, PAGE_FILE_SIZE);
  if (length > PAGE_FILE_SIZE - 2) return "the picture name is longer than 12 characters";
  for (size_t i = 0; i < length; i++) {
    char c = page.file[i];
    if (c == ' ' || c == ',') return "the picture name holds a space or a comma, which end words";
    if (c == '\n' || c == '\r' || c == kCtrlZ)
      return "the picture name holds a line end, a carriage return or a Ctrl-Z";
    if (c >= 'A' && c <= 'Z')
      return "the picture name has capital letters, which the show reads as small";
  }
  return "";
}

// The slots up to the last one that holds anything: a line that stops earlier zeroes the rest.
int SlotsInUse(const Page& page) {
  static const Hotspot none = {};
  int slots = HOTSPOT_COUNT;
  while (slots > 0 && memcmp(&page.hotspots[slots - 1], &none, sizeof none) == 0) slots--;
  return slots;
}

std::vector<std::string> PageWords(const Page& page, int n, const std::string& pageWord,
                                   int slots) {
  std::vector<std::string> words = {pageWord, std::to_string(n),
                                    std::string(page.file, strnlen(page.file, PAGE_FILE_SIZE)),
                                    std::to_string(page.x), std::to_string(page.y)};
  for (int k = 0; k < slots; k++) {
    const Hotspot& h = page.hotspots[k];
    for (short value : {h.left, h.top, h.right, h.bottom, h.target})
      words.push_back(std::to_string(value));
  }
  return words;
}

// ---- Writing a line ------------------------------------------------------------------------

std::string JoinWords(const std::vector<std::string>& words, const std::string& separator) {
  // Spaces alone never make an empty word, a comma does: "page 3 , 5" has no picture name.
  const std::string emptyWord = separator[0] == ',' ? "" : ",";
  std::string line;
  for (size_t i = 0; i < words.size(); i++) {
    if (i > 0) line += separator;
    line += words[i].empty() ? emptyWord : words[i];
  }
  return line;
}

// The page's line without its line end: as the style and the old line's tail ask if that
// fits in one piece, else without the tail and indent, and at last with one-character
// separators, which always fit.
std::string PageLineText(const Page& page, int n, const LineStyle& style, const IgnoredTail& tail) {
  int slots = tail.needsAllWords ? HOTSPOT_COUNT : SlotsInUse(page);
  std::string words = JoinWords(PageWords(page, n, style.pageWord, slots), style.separator);
  if (style.indent.size() + words.size() + (size_t)tail.characters <= kLongestWrittenLine)
    return style.indent + words + tail.bytes;
  std::vector<std::string> needed = PageWords(page, n, style.pageWord, SlotsInUse(page));
  words = JoinWords(needed, style.separator);
  if (words.size() <= kLongestWrittenLine) return words;
  return JoinWords(needed, style.separator.substr(0, 1));
}

// ---- Reading the original ----------------------------------------------------------------

// Where the line end closing bytes [start, stop) begins: at the line feed and the carriage
// returns before it, or at the carriage returns that end a line without a line feed.
long LineEndStart(const std::string& bytes, long start, long stop) {
  long p = stop;
  if (p > start && bytes[(size_t)p - 1] == '\n') p--;
  while (p > start && bytes[(size_t)p - 1] == '\r') p--;
  return p;
}

// The byte that holds character `offset` of a piece's text, which has no carriage returns.
long ByteOfText(const std::string& bytes, long start, int offset) {
  long p = start;
  for (int seen = 0; seen < offset; p++) {
    if (bytes[(size_t)p] != '\r') seen++;
  }
  return p;
}

LineStyle StyleOf(const ScriptStep& step) {
  LineStyle style;
  style.indent.assign(step.text, (size_t)step.wordOffset[0]);
  style.pageWord.assign(step.text + step.wordOffset[0], strlen(step.words[0]));
  for (int i = 0; i + 1 < SCRIPT_WORDS; i++) {
    if (step.words[i][0] == '\0' || step.words[i + 1][0] == '\0') continue;
    int end = step.wordOffset[i] + (int)strlen(step.words[i]);
    style.separator.assign(step.text + end, (size_t)(step.wordOffset[i + 1] - end));
    break;
  }
  return style;
}

IgnoredTail TailOf(const std::string& bytes, const ScriptStep& step) {
  IgnoredTail tail;
  int textEnd = step.length;
  if (textEnd > 0 && step.text[textEnd - 1] == '\n') textEnd--;
  int wordsEnd = step.wordOffset[SCRIPT_WORDS - 1] + (int)strlen(step.words[SCRIPT_WORDS - 1]);
  if (wordsEnd >= textEnd) return tail;
  std::string text(step.text + wordsEnd, (size_t)(textEnd - wordsEnd));
  bool afterNul = text[0] == '\0';
  // Blanks and commas after the last word say nothing.
  if (!afterNul && text.find_first_not_of(" ,") == std::string::npos) return tail;
  long from = ByteOfText(bytes, step.start, wordsEnd);
  tail.bytes = bytes.substr((size_t)from, (size_t)(LineEndStart(bytes, from, step.stop) - from));
  tail.characters = textEnd - wordsEnd;
  tail.needsAllWords = !afterNul;
  return tail;
}

PageLine DescribePageLine(const std::string& bytes, const ScriptStep& step) {
  PageLine line;
  line.page = step.page;
  line.action = step.action;
  line.start = step.start;
  line.stop = line.spanStop = step.stop;
  line.continued = false;
  line.style = StyleOf(step);
  line.tail = TailOf(bytes, step);
  return line;
}

// A piece the 255-character limit cut, not a line end: the next one carries its line on.
bool CutShort(const ScriptStep& step) {
  return step.length == SCRIPT_LINE_SIZE - 1 && step.text[step.length - 1] != '\n';
}

// Once the pieces that carry a page line's physical line on are known: `allSkipped` when the
// show skipped them all (or there were none), and the line then ends at `physicalStop`.
void SettleSpan(const std::string& bytes, PageLine* line, bool allSkipped, long physicalStop) {
  line->continued = !allSkipped;
  if (!allSkipped) return;
  line->spanStop = physicalStop;
  long end = LineEndStart(bytes, line->start, physicalStop);
  line->lineEnd = bytes.substr((size_t)end, (size_t)(physicalStop - end));
}

// The file's first line end and its first page line's separator, for lines that show none.
void NoteFileStyle(const std::string& bytes, const ScriptStep& step, ScriptLayout* layout) {
  if (layout->lineEnd.empty() && step.length > 0 && step.text[step.length - 1] == '\n') {
    long end = LineEndStart(bytes, step.start, step.stop);
    layout->lineEnd = bytes.substr((size_t)end, (size_t)(step.stop - end));
  }
  if (layout->separator.empty() && !layout->lines.empty())
    layout->separator = layout->lines.back().style.separator;
}

std::unique_ptr<ScriptLayout> ReadLayout(const std::string& bytes) {
  auto layout = std::make_unique<ScriptLayout>();
  memset(layout->table, 0, sizeof layout->table);
  ScriptReader reader;
  BeginScript(&reader, (const unsigned char*)bytes.data(), (long)bytes.size(), SCRIPT_END_OF_FILE);
  layout->firstLine = reader.next;
  auto step = std::make_unique<ScriptStep>();  // holds pointers into itself: never copied
  int open = -1;  // the last page line, while the pieces after it carry its physical line on
  long physicalStop = 0;
  while (!reader.ended && NextScriptStep(&reader, layout->table, step.get())) {
    if (step->action == SCRIPT_UNREAD) break;  // past a Ctrl-Z, which ended the line too
    if (open >= 0 && step->action != SCRIPT_SKIPPED) {
      SettleSpan(bytes, &layout->lines[(size_t)open], false, 0);
      open = -1;
    }
    physicalStop = step->stop;
    if (step->action == SCRIPT_PAGE || step->action == SCRIPT_NO_PAGE) {
      layout->lines.push_back(DescribePageLine(bytes, *step));
      open = (int)layout->lines.size() - 1;
    }
    NoteFileStyle(bytes, *step, layout.get());
    if (open >= 0 && !CutShort(*step)) {
      SettleSpan(bytes, &layout->lines[(size_t)open], true, physicalStop);
      open = -1;
    }
  }
  if (open >= 0) SettleSpan(bytes, &layout->lines[(size_t)open], true, physicalStop);
  // Both are empty here, so one character pushed is the default. Assigning a literal instead
  // trips GCC 12's false -Wrestrict at -O3 (its string's _M_replace inlined).
  if (layout->separator.empty()) layout->separator.push_back(' ');
  if (layout->lineEnd.empty()) layout->lineEnd.push_back('\n');
  return layout;
}

// ---- Planning the edits ------------------------------------------------------------------

std::string RewrittenLine(const ScriptLayout& layout, const PageLine& line, const Page& page,
                          int n) {
  LineStyle style = line.style;
  if (style.separator.empty()) style.separator = layout.separator;
  std::string text = PageLineText(page, n, style, line.tail);
  return text + (line.continued ? layout.lineEnd : line.lineEnd);
}

// New pages go after the last page line that stays, in its style, or first in the file.
// `afterRewritten` when that line is rewritten too, and so ends with a line end whatever it had.
Edit AddedLines(const ScriptLayout& layout, const Page (&edited)[PAGE_COUNT],
                const std::vector<int>& added, const PageLine* after, bool afterRewritten) {
  LineStyle style;
  style.separator = layout.separator;
  std::string lineEnd = layout.lineEnd;
  long at = layout.firstLine;
  bool lineEndFirst = false;  // the line before has no line end: the new lines give it one
  bool cutLineGoesOn = false;
  if (after) {
    at = after->spanStop;
    style.pageWord = after->style.pageWord;
    if (!after->style.separator.empty()) style.separator = after->style.separator;
    bool hasLineEnd = after->lineEnd.find('\n') != std::string::npos;
    if (hasLineEnd) lineEnd = after->lineEnd;
    cutLineGoesOn = after->continued && !afterRewritten;
    lineEndFirst = !hasLineEnd && !(after->continued && afterRewritten);
  }
  std::string text;
  for (int n : added) {
    if (lineEndFirst) text += lineEnd;
    text += PageLineText(edited[n], n, style, IgnoredTail{});
    if (!lineEndFirst) text += lineEnd;
  }
  // The rest of a line cut in pieces then stands on a line of its own, read as it was.
  if (cutLineGoesOn) text += lineEnd;
  return Edit{at, at, text};
}

const PageLine* Winner(const ScriptLayout& layout, int n) {
  const PageLine* winner = nullptr;
  for (const PageLine& line : layout.lines) {
    if (line.action == SCRIPT_PAGE && line.page == n) winner = &line;
  }
  return winner;
}

std::vector<Edit> PlanEdits(const ScriptLayout& layout, const Page (&edited)[PAGE_COUNT]) {
  std::vector<Edit> edits;
  std::vector<int> added;
  bool removed[PAGE_COUNT] = {}, rewritten[PAGE_COUNT] = {};
  for (int n = 0; n < PAGE_COUNT; n++) {
    if (SamePage(edited[n], layout.table[n])) continue;
    const PageLine* winner = Winner(layout, n);
    if (EmptyPage(edited[n])) {
      removed[n] = true;  // every line that sets it goes, the hidden ones too
    } else if (winner) {
      rewritten[n] = true;
      edits.push_back(
          {winner->start, winner->spanStop, RewrittenLine(layout, *winner, edited[n], n)});
    } else {
      added.push_back(n);
    }
  }
  const PageLine* last = nullptr;
  for (const PageLine& line : layout.lines) {
    if (line.action == SCRIPT_PAGE && removed[line.page]) {
      edits.push_back({line.start, line.spanStop, ""});
    } else {
      last = &line;
    }
  }
  if (!added.empty()) {
    bool lastRewritten = last && last->action == SCRIPT_PAGE && rewritten[last->page];
    edits.push_back(AddedLines(layout, edited, added, last, lastRewritten));
  }
  return edits;
}

std::string ApplyEdits(const std::string& original, std::vector<Edit> edits) {
  // Spans never overlap; new lines come before a removed line that starts where they go.
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
    return a.start != b.start ? a.start < b.start : a.stop < b.stop;
  });
  std::string bytes;
  size_t at = 0;
  for (const Edit& edit : edits) {
    bytes.append(original, at, (size_t)edit.start - at);
    bytes += edit.text;
    at = (size_t)edit.stop;
  }
  bytes.append(original, at, std::string::npos);
  return bytes;
}

}  // namespace

ScriptSave SaveScript(const std::string& original, const Page (&edited)[PAGE_COUNT]) {
  std::unique_ptr<ScriptLayout> layout = ReadLayout(original);
  ScriptSave save;
  for (int n = 0; n < PAGE_COUNT; n++) {
    if (SamePage(edited[n], layout->table[n])) continue;
    std::string problem = NameProblem(edited[n]);
    if (!problem.empty()) save.error += "page " + std::to_string(n) + ": " + problem + "\n";
  }
  save.bytes = save.error.empty() ? ApplyEdits(original, PlanEdits(*layout, edited)) : original;
  return save;
}

std::string RewriteScript(const std::string& original, const Page (&edited)[PAGE_COUNT]) {
  return SaveScript(original, edited).bytes;
}
