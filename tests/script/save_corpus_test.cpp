// Saving every script the fuzzers keep: unedited it keeps its bytes, and edited it reads back
// as the edited table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "save_support.h"

namespace dovra::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusScripts() {
  std::vector<fs::path> scripts;
  fs::path fuzz = fs::path(DOVRA_SOURCE_DIR) / "fuzz";
  for (const auto& entry : fs::recursive_directory_iterator(fuzz)) {
    if (entry.is_regular_file() && entry.path().parent_path().filename() == "script")
      scripts.push_back(entry.path());
  }
  return scripts;
}

TEST(SaveCorpusTest, EveryCorpusScriptSavesAsEdited) {
  std::vector<fs::path> scripts = CorpusScripts();
  ASSERT_FALSE(scripts.empty()) << "no fuzz corpus of scripts under " DOVRA_SOURCE_DIR "/fuzz";
  for (const fs::path& path : scripts) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    ExpectSavesRoundTrip(std::string(std::istreambuf_iterator<char>(in), {}));
  }
}

// Scripts made of the pieces that trouble a save: every case of "page", numbers the show reads
// its own way, names it cuts or lowers, mixed separators and line ends, NULs, Ctrl-Z, lines
// cut at 255 characters and invalid commands; each edited at random.
class ScriptMaker {
 public:
  explicit ScriptMaker(unsigned seed) : random_(seed) {}

  std::string Script() {
    std::string script = Pick({"", "", "", "\xEF\xBB\xBF"});
    for (int lines = Below(8); lines > 0; lines--) script += Line() + LineEnd();
    return script;
  }

  // Some pages changed, emptied or added, with names a line can carry.
  PageTable Edit(const PageTable& read) {
    PageTable edited = read;
    for (Page& page : edited.pages) {
      int what = Below(8);
      if (what == 0) page = Page{};
      if (what == 1) page.hotspots[Below(HOTSPOT_COUNT)].target = (short)(Below(70) - 10);
      if (what == 2)
        page = MakePage(Pick({"n.bmp", "twelve_chars", "", "x"}).c_str(),
                        (short)(Below(65536) - 32768), (short)Below(480),
                        {{1, 2, 3, 4, 5}, {6, 6, 7, 8, 9}});
    }
    return edited;
  }

 private:
  std::string Line() {
    switch (Below(10)) {
      case 0:
        return Pick({"rem", "# x", "", "  ", ",page 1 a.bmp", "\x1a", "\x1apage 3 z.bmp"});
      case 1:
        return std::string((size_t)(240 + Below(30)), Below(2) ? ' ' : ',') + PageLine();
      default:
        return PageLine();
    }
  }

  std::string PageLine() {
    std::string separator = Pick({" ", ",", ", ", "   ", " ,"});
    std::string line = Pick({"page", "PAGE", "Page", "  page"}) + separator +
                       Pick({"0", "1", "2", "+3", "03x", "65539", "49", "50", "-1", "x"});
    int words = Below(40);
    for (int i = 0; i < words; i++) {
      line += Below(12) == 0 ? Pick({"\r", "\t", std::string(1, '\0'), "  "}) : separator;
      line += i == 0 ? Pick({"a.bmp", "Long_picture_name.bmp", "B.BMP", ""})
                     : Pick({"0", "12", "-5", "640", "40000", "7px", ""});
    }
    if (Below(6) == 0)
      line += std::string((size_t)Below(300), ' ') + Pick({"", "junk", "page 4 q.bmp"});
    return line;
  }

  std::string LineEnd() { return Pick({"\n", "\n", "\r\n", "", "\r", "\x1a"}); }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::string Pick(std::initializer_list<std::string> choices) {
    return *(choices.begin() + Below((int)choices.size()));
  }

  std::mt19937 random_;
};

TEST(SaveCorpusTest, GeneratedScriptsSaveAsEdited) {
  ScriptMaker maker(20261216);
  for (int i = 0; i < 3000; i++) {
    std::string original = maker.Script();
    SCOPED_TRACE(Shown(original));
    PageTable read = ReadAsShow(original);
    EXPECT_EQ(RewriteScript(original, read.pages), original);
    PageTable edited = maker.Edit(read);
    ScriptSave save = SaveScript(original, edited.pages);
    ASSERT_EQ(save.error, "");
    PageTable again = ReadAsShow(save.bytes);
    ASSERT_EQ(std::memcmp(&again, &edited, sizeof again), 0) << Shown(save.bytes);
    ASSERT_TRUE(save.bytes.ends_with(original.substr(ReadingEnd(original)))) << Shown(save.bytes);
  }
}

}  // namespace
}  // namespace dovra::test
