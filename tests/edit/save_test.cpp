// Saving through the server: the script replaced whole by a rename (never written in place),
// its mode kept, the previous one kept as dovra.ini~, and a script changed on disk since it
// was read never overwritten unless the author says so.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "check_show.h"
#include "editor_fixture.h"
#include "script_reading.h"
#include "support/unwritable_file.h"

namespace dovra::test {
namespace {

using nlohmann::json;

const std::string kScript = "page 0 a.bmp 0 0   10 20 110 60 1\npage 1 a.bmp 0 0\n";

struct FileInfo {
  ino_t inode;
  mode_t mode;
};

FileInfo InfoOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return {info.st_ino, mode_t(info.st_mode & 07777)};
}

// The player's reading of `bytes`: page `n`'s hotspot `k` (0-based) as five numbers.
std::vector<int> HotspotRead(const std::string& bytes, int n, int k) {
  Page table[PAGE_COUNT];
  ScriptFile file;
  file.opened = TRUE;
  file.bytes = bytes;
  check::ReadScript(file, table);
  const Hotspot& h = table[n].hotspots[k];
  return {h.left, h.top, h.right, h.bottom, h.target};
}

class SaveTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    folder_.Write("a.bmp", PagePicture());
    folder_.Write("dovra.ini", kScript);
    ::chmod("dovra.ini", 0640);
    Start(nullptr);
  }
  // Draws the pixels x 200-299, y 300-339 on page 0, leading to `target`.
  void DrawHotspot(int target) {
    auto reply = Post("/api/edit", {{"op", "add-hotspot"}, {"page", 0},
                                    {"region", {200, 300, 300, 340}}, {"target", target}});
    ASSERT_EQ(reply->status, 200) << reply->body;
  }
  std::set<std::string> FolderFiles() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
      names.insert(e.path().filename().string());
    return names;
  }
};

TEST_F(SaveTest, TheScriptIsReplacedWholeWithItsModeAndTheOldOneKept) {
  const FileInfo before = InfoOf("dovra.ini");
  DrawHotspot(1);
  EXPECT_TRUE(State()["dirty"]);
  auto reply = Post("/api/save", json::object());
  ASSERT_EQ(reply->status, 200) << reply->body;
  EXPECT_FALSE(json::parse(reply->body)["dirty"]);
  const std::string saved = FileBytes("dovra.ini");
  // Drawn [200, 300) x [300, 340): the right column 299 belongs to it, the bottom row 340 not.
  EXPECT_EQ(HotspotRead(saved, 0, 1), (std::vector<int>{200, 300, 299, 340, 1}));
  EXPECT_EQ(HotspotRead(saved, 0, 0), (std::vector<int>{10, 20, 110, 60, 1}));
  // Only page 0's line changed.
  EXPECT_EQ(saved.substr(saved.find('\n') + 1), "page 1 a.bmp 0 0\n");
  const FileInfo after = InfoOf("dovra.ini");
  EXPECT_NE(after.inode, before.inode) << "the script was written in place, not renamed over";
  EXPECT_EQ(after.mode, 0640u);
  EXPECT_EQ(FileBytes("dovra.ini~"), kScript);
  EXPECT_EQ(InfoOf("dovra.ini~").mode, 0640u);
  EXPECT_EQ(FolderFiles(), (std::set<std::string>{"a.bmp", "dovra.ini", "dovra.ini~"}));
}

// Saving keeps the mode, so a script the player can't open for writing stays one: the
// editor says so as dovra-check does, and stops saying it once the script may be written.
TEST_F(SaveTest, AScriptThePlayerCantOpenIsAnErrorAsTheCheckerSays) {
  const auto readOnly = [](const json& state) {
    for (const json& f : state["findings"]) {
      if (f["kind"] == "script-read-only") return f["text"].get<std::string>();
    }
    return std::string();
  };
  {
    UnwritableFile script("dovra.ini");
    if (!script.Holds()) GTEST_SKIP() << "this file system can't keep root from writing a file";
    EXPECT_EQ(readOnly(State()),
              "dovra.ini: error: dovra.ini can't be opened for reading and writing (a read-only "
              "file or medium): the player then has no pages at all; make it writable "
              "[script-read-only]");
  }
  EXPECT_EQ(readOnly(State()), "");
}

TEST_F(SaveTest, AScriptChangedOnDiskIsNotOverwrittenUnlessAsked) {
  DrawHotspot(1);
  const std::string theirs = "page 0 a.bmp 0 0   1 1 50 50 1\npage 1 a.bmp 0 0\n";
  folder_.Write("dovra.ini", theirs);
  auto refused = Post("/api/save", json::object());
  ASSERT_EQ(refused->status, 409);
  EXPECT_TRUE(json::parse(refused->body)["conflict"]);
  EXPECT_EQ(FileBytes("dovra.ini"), theirs);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() + "/dovra.ini~"));
  // Overwriting keeps theirs as the backup: nothing is lost.
  auto forced = Post("/api/save", {{"overwrite", true}});
  ASSERT_EQ(forced->status, 200) << forced->body;
  EXPECT_EQ(FileBytes("dovra.ini~"), theirs);
  EXPECT_EQ(HotspotRead(FileBytes("dovra.ini"), 0, 1), (std::vector<int>{200, 300, 299, 340, 1}));
}

TEST_F(SaveTest, ReloadReadsTheDiskAndUndoBringsTheEditsBack) {
  DrawHotspot(1);
  const std::string theirs = "page 0 a.bmp 0 0   1 1 50 50 1\n";
  folder_.Write("dovra.ini", theirs);
  json reloaded = json::parse(Post("/api/reload", json::object())->body);
  ASSERT_EQ(reloaded["pages"].size(), 1u);
  EXPECT_EQ(reloaded["pages"][0]["hotspots"].size(), 1u);
  EXPECT_FALSE(reloaded["dirty"]);
  json undone = json::parse(Post("/api/undo", json::object())->body);
  EXPECT_EQ(undone["pages"].size(), 2u);
  EXPECT_EQ(undone["pages"][0]["hotspots"].size(), 2u);
  EXPECT_TRUE(undone["dirty"]);
  // Saving now is no conflict: the disk holds what was read last.
  ASSERT_EQ(Post("/api/save", json::object())->status, 200);
  EXPECT_EQ(FileBytes("dovra.ini~"), theirs);
}

TEST_F(SaveTest, ABackupNameThatLinksOutOfTheFolderIsReplacedNotFollowed) {
  const std::string outside = folder_.path() + "-victim";
  {
    std::ofstream(outside) << "keep me\n";
  }
  std::filesystem::create_symlink(outside, folder_.path() + "/dovra.ini~");
  DrawHotspot(1);
  ASSERT_EQ(Post("/api/save", json::object())->status, 200);
  EXPECT_EQ(FileBytes("dovra.ini~"), kScript);
  EXPECT_FALSE(std::filesystem::is_symlink(folder_.path() + "/dovra.ini~"));
  std::ifstream in(outside);
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "keep me\n");
  std::filesystem::remove(outside);
}

TEST_F(SaveTest, AFolderWithoutAScriptGetsOneWithPageZero) {
  std::filesystem::remove(folder_.path() + "/dovra.ini");
  TearDown();
  Start(nullptr);
  json state = State();
  ASSERT_EQ(state["pages"].size(), 1u);
  EXPECT_EQ(state["pages"][0]["number"], 0);
  EXPECT_EQ(state["pages"][0]["file"], "a.bmp");
  EXPECT_TRUE(state["dirty"]);
  EXPECT_TRUE(state["undo"].is_null()) << state["undo"];
  ASSERT_EQ(Post("/api/save", json::object())->status, 200);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() + "/dovra.ini~"));
  Page table[PAGE_COUNT];
  ScriptFile file;
  file.opened = TRUE;
  file.bytes = FileBytes("dovra.ini");
  check::ReadScript(file, table);
  EXPECT_STREQ(table[0].file, "a.bmp");
}

TEST_F(SaveTest, UndoAndRedoGoBackAndForthOverMoreThanAHundredChanges) {
  const int steps = 120;
  for (int i = 0; i < steps; ++i) {
    auto reply = Post("/api/edit", {{"op", "set-position"}, {"page", 1}, {"x", i + 1}, {"y", 0}});
    ASSERT_EQ(reply->status, 200) << reply->body;
  }
  EXPECT_EQ(State()["pages"][1]["x"], steps);
  for (int i = 0; i < steps; ++i) ASSERT_EQ(Post("/api/undo", json::object())->status, 200) << i;
  json state = State();
  EXPECT_EQ(state["pages"][1]["x"], 0);
  EXPECT_FALSE(state["dirty"]);
  EXPECT_EQ(Post("/api/undo", json::object())->status, 409);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Post("/api/redo", json::object())->status, 200);
  EXPECT_EQ(State()["pages"][1]["x"], 5);
}

}  // namespace
}  // namespace dovra::test
