// Saving every script the fuzzers keep: unedited it keeps its bytes, and edited it reads back
// as the edited table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

}  // namespace
}  // namespace dovra::test
