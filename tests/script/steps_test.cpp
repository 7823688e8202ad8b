// The reading one step at a time, as the checker and the editor use it: where each piece
// stands (line, column, bytes), what was done with it, and the steps past the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script.h"

namespace {

struct Seen {
  long line;
  int column;
  long start, stop;
  ScriptAction action;
  bool operator==(const Seen&) const = default;
};

std::string Describe(const std::vector<Seen>& steps) {
  std::string out;
  for (const Seen& s : steps) {
    out += "{" + std::to_string(s.line) + ":" + std::to_string(s.column) + " [" +
           std::to_string(s.start) + "," + std::to_string(s.stop) + ") " +
           std::to_string(int(s.action)) + "}";
  }
  return out;
}

struct StepCase {
  const char* name;
  std::string bytes;
  std::vector<Seen> steps;
  ScriptEnd end;
  long endLine;
  int endColumn;
};

const StepCase kCases[] = {
    {"CrLfThenInvalidThenUnread",
     "page 1 a.bmp\r\nshow x\npage 2 b.bmp\n",
     {{1, 1, 0, 14, SCRIPT_PAGE}, {2, 1, 14, 21, SCRIPT_INVALID}, {3, 1, 21, 34, SCRIPT_UNREAD}},
     SCRIPT_END_INVALID, 3, 1},
    {"ByteOrderMarkIsNoPiece",
     "\xEF\xBB\xBFpage 0 a.bmp",
     {{1, 1, 3, 15, SCRIPT_PAGE}},
     SCRIPT_END_OF_FILE, 1, 13},
    {"CtrlZInALine",
     "page 1 b.bmp 5 6\x1apage 2 c.bmp\n",
     {{1, 1, 0, 16, SCRIPT_PAGE}, {1, 18, 17, 30, SCRIPT_UNREAD}},
     SCRIPT_END_CTRL_Z, 1, 17},
    {"CtrlZStartingALine",
     "page 1 a.bmp\n\x1apage 2 b.bmp\n\x1a\n",
     {{1, 1, 0, 13, SCRIPT_PAGE}, {2, 2, 14, 27, SCRIPT_UNREAD}, {3, 1, 27, 29, SCRIPT_UNREAD}},  // a later Ctrl-Z is dropped
     SCRIPT_END_CTRL_Z, 2, 1},
    {"LongLineInPieces",
     "page 1 a.bmp" + std::string(288, ' ') + "\n",
     {{1, 1, 0, 255, SCRIPT_PAGE}, {1, 256, 255, 301, SCRIPT_SKIPPED}},
     SCRIPT_END_OF_FILE, 2, 1},
    {"BlankAndOutsideTable",
     "\n  \npage 50 a.bmp\n",
     {{1, 1, 0, 1, SCRIPT_SKIPPED}, {2, 1, 1, 4, SCRIPT_SKIPPED}, {3, 1, 4, 18, SCRIPT_NO_PAGE}},
     SCRIPT_END_OF_FILE, 4, 1},
};

class StepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTest, ReportsEveryPieceAndTheEnd) {
  const StepCase& c = GetParam();
  static Page table[PAGE_COUNT];
  ScriptReader reader;
  BeginScript(&reader, reinterpret_cast<const unsigned char*>(c.bytes.data()), long(c.bytes.size()),
              SCRIPT_END_OF_FILE);
  static ScriptStep step;
  std::vector<Seen> seen;
  while (NextScriptStep(&reader, table, &step)) {
    seen.push_back({step.line, step.column, step.start, step.stop, step.action});
  }
  EXPECT_EQ(Describe(seen), Describe(c.steps));
  EXPECT_TRUE(reader.ended);
  EXPECT_EQ(reader.end, c.end);
  EXPECT_EQ(reader.endLine, c.endLine);
  EXPECT_EQ(reader.endColumn, c.endColumn);
}

INSTANTIATE_TEST_SUITE_P(Scripts, StepTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each word is found where it stands in the piece, empty words included; an invalid command
// carries the text the show tells its operator; nothing is stored past the end.
TEST(StepTest, WordsMessagesAndNothingStoredPastTheEnd) {
  const std::string bytes = "PAGE  3,Menu.bmp , 7\nComment here\npage 4 x.bmp\n";
  static Page table[PAGE_COUNT];
  ScriptReader reader;
  BeginScript(&reader, reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size()),
              SCRIPT_END_OF_FILE);
  static ScriptStep step;
  ASSERT_TRUE(NextScriptStep(&reader, table, &step));
  EXPECT_STREQ(step.words[0], "page");
  EXPECT_STREQ(step.words[2], "menu.bmp");
  EXPECT_STREQ(step.words[3], "");
  EXPECT_STREQ(step.words[4], "7");
  EXPECT_EQ((std::vector<int>{step.wordOffset[0], step.wordOffset[1], step.wordOffset[2],
                              step.wordOffset[3], step.wordOffset[4]}),
            (std::vector<int>{0, 6, 8, 17, 19}));
  EXPECT_EQ(step.page, 3);
  EXPECT_STREQ(table[3].file, "menu.bmp");
  EXPECT_EQ(table[3].y, 7);
  ASSERT_TRUE(NextScriptStep(&reader, table, &step));
  EXPECT_EQ(step.action, SCRIPT_INVALID);
  EXPECT_STREQ(step.message, "Invalid Command:       comment");
  ASSERT_TRUE(NextScriptStep(&reader, table, &step));
  EXPECT_EQ(step.action, SCRIPT_UNREAD);
  EXPECT_STREQ(table[4].file, "");
  EXPECT_FALSE(NextScriptStep(&reader, table, &step));
}

}  // namespace
