// The checker never reads a script otherwise than the player: over every script the fuzzers
// keep, the page table rebuilt from the checker's line records equals the player's own.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "check_fixture.h"
#include "script/script.h"
#include "script_reading.h"
#include "show/load_script.h"
#include "show/pages.h"

namespace dovra::test {
namespace {

namespace fs = std::filesystem;

// Every folder of scripts the fuzzers keep in the repository.
std::vector<fs::path> CorpusScripts() {
  std::vector<fs::path> scripts;
  fs::path fuzz = fs::path(DOVRA_SOURCE_DIR) / "fuzz";
  for (const auto& entry : fs::recursive_directory_iterator(fuzz)) {
    if (entry.is_regular_file() && entry.path().parent_path().filename() == "script")
      scripts.push_back(entry.path());
  }
  return scripts;
}

// The table as the checker's records say each page line set it.
std::array<Page, PAGE_COUNT> TableFromRecords(const check::ScriptReading& reading) {
  std::array<Page, PAGE_COUNT> table{};
  for (const check::LineRecord& r : reading.lines) {
    if (r.action != SCRIPT_PAGE) continue;
    Page& page = table[std::size_t(r.page)];
    page = Page{};
    auto word = [&r](std::size_t i) { return i < r.words.size() ? r.words[i].c_str() : ""; };
    std::strncpy(page.file, word(2), PAGE_FILE_SIZE - 2);
    page.x = ScriptNumber(word(3));
    page.y = ScriptNumber(word(4));
    for (std::size_t k = 0; k < HOTSPOT_COUNT; ++k) {
      Hotspot& h = page.hotspots[k];
      auto number = [&](HotspotField field) { return ScriptNumber(word(HotspotWord(int(k), field))); };
      h = {number(HOTSPOT_LEFT), number(HOTSPOT_RIGHT), number(HOTSPOT_TOP), number(HOTSPOT_BOTTOM),
           number(HOTSPOT_TARGET)};
    }
  }
  return table;
}

TEST(CorpusTest, CheckerReadsEveryCorpusScriptAsThePlayer) {
  std::vector<fs::path> scripts = CorpusScripts();
  ASSERT_FALSE(scripts.empty()) << "no fuzz corpus of scripts under " DOVRA_SOURCE_DIR "/fuzz";
  for (const fs::path& path : scripts) {
    SCOPED_TRACE(path.string());
    ScratchDir folder;
    std::ifstream in(path, std::ios::binary);
    folder.Write(SCRIPT_NAME, std::string(std::istreambuf_iterator<char>(in), {}));

    std::memset(pages, 0, sizeof pages);
    ::testing::internal::CaptureStderr();
    WORD played = LoadScript();
    ::testing::internal::GetCapturedStderr();
    std::array<Page, PAGE_COUNT> player;
    std::memcpy(player.data(), pages, sizeof pages);

    std::array<Page, PAGE_COUNT> read{};
    check::ScriptReading reading = check::ReadShowScript(read.data());
    EXPECT_EQ(std::memcmp(player.data(), read.data(), sizeof pages), 0)
        << "reading on past the end changed the table";
    std::array<Page, PAGE_COUNT> checker = TableFromRecords(reading);
    for (int n = 0; n < PAGE_COUNT; ++n) {
      EXPECT_EQ(std::memcmp(&checker[std::size_t(n)], &player[std::size_t(n)], sizeof(Page)), 0)
          << "page " << n;
    }
    EXPECT_EQ(played == 0, reading.end == SCRIPT_END_INVALID);
  }
  std::memset(pages, 0, sizeof pages);
}

}  // namespace
}  // namespace dovra::test
