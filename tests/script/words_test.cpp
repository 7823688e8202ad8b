// Splitting a script line into words, and reading a word as a number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script.h"

namespace {

struct SplitCase {
  const char* name;
  std::string line;
  std::vector<std::string> words;  // the words expected first; all later ones are empty
};

// Names the case in test listings in place of its bytes.
void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.name;
}

const SplitCase kSplitCases[] = {
    {"Spaces", "page 3 menu.bmp 0", {"page", "3", "menu.bmp", "0"}},
    {"RunsOfSpaces", "  page   3  menu.bmp ", {"page", "3", "menu.bmp"}},
    {"Commas", "page 3,menu.bmp,0,0", {"page", "3", "menu.bmp", "0", "0"}},
    {"CommaThenSpaces", "page 3,  menu.bmp,  0", {"page", "3", "menu.bmp", "0"}},
    {"SpaceBeforeCommaGivesEmptyWord", "page 1 , a.bmp", {"page", "1", "", "a.bmp"}},
    {"TwoCommasGiveEmptyWord", "a,,b", {"a", "", "b"}},
    {"LeadingCommaGivesEmptyFirstWord", " ,page 5", {"", "page", "5"}},
    {"LineFeedEndsWord", "page 1\n", {"page", "1"}},
    {"TabsAreWordCharacters", "page\t3 a\tb", {"page\t3", "a\tb"}},
    {"UpperCaseLowered", "PAGE 1 A.BMP MiXeD", {"page", "1", "a.bmp", "mixed"}},
    {"HighBytesKept", "\xC4\xD6Z\xFF", {"\xC4\xD6z\xFF"}},
    {"EmptyLine", "", {}},
    {"BlanksOnly", "     ", {}},
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsInPlace) {
  const SplitCase& c = GetParam();
  std::vector<char> buffer(c.line.begin(), c.line.end());
  buffer.push_back('\0');
  char* words[SCRIPT_WORDS];
  SplitWords(buffer.data(), words);
  for (int i = 0; i < SCRIPT_WORDS; i++) {
    SCOPED_TRACE(i);
    ASSERT_GE(words[i], buffer.data());
    ASSERT_LT(words[i], buffer.data() + buffer.size());
    std::string expected = i < (int)c.words.size() ? c.words[i] : "";
    EXPECT_EQ(std::string(words[i]), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitWordsTest, KeepsThirtyFiveWordsAndIgnoresTheRest) {
  std::string line;
  for (int i = 0; i < 40; i++) line += "W" + std::to_string(i) + " ";
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  char* words[SCRIPT_WORDS + 1];
  words[SCRIPT_WORDS] = nullptr;
  SplitWords(buffer.data(), words);
  for (int i = 0; i < SCRIPT_WORDS; i++) EXPECT_EQ(std::string(words[i]), "w" + std::to_string(i));
  EXPECT_EQ(words[SCRIPT_WORDS], nullptr);
  // The words after the 35th are left as they were, not lowered.
  EXPECT_NE(std::string(buffer.data(), buffer.size()).find("W35 W36"), std::string::npos);
}

struct NumberCase {
  const char* word;
  short value;
};

const NumberCase kNumberCases[] = {
    {"0", 0},
    {"42", 42},
    {"12abc", 12},
    {"", 0},
    {"abc", 0},
    {"-5", -5},
    {"+7", 7},
    {"--5", 0},
    {"-+5", 0},
    {"- 5", 0},
    {"\t 9", 9},
    {"\v\f\r3", 3},
    {"007", 7},
    {"32767", 32767},
    {"32768", -32768},
    {"40000", -25536},
    {"65535", -1},
    {"65536", 0},
    {"70000", 4464},
    {"-32768", -32768},
    {"-32769", 32767},
    {"-65536", 0},
    {"4294967301", 5},
    {"123456789012345678901234567890", 2770},
    {"-123456789012345678901234567890", -2770},
};

TEST(ScriptNumberTest, ReadsAsAtolKeepingLow16BitsSigned) {
  for (const NumberCase& c : kNumberCases) {
    EXPECT_EQ(ScriptNumber(c.word), c.value) << "word \"" << c.word << "\"";
  }
  EXPECT_EQ(ScriptNumber(std::string(200, '7').c_str()), 7281);
}

}  // namespace
