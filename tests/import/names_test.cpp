// The names pages get: what --name accepts, names made from pictures' names, clashes with
// files already in the folder in any case, the original never touched, and the command
// lines given to other programs, run through a real shell.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "import_fixture.h"

namespace dovra::test {
namespace {

using NamesTest = ImportTest;

TEST(NameProblemTest, EightPlusThreeLowerCaseNoFolder) {
  for (const char* good : {"menu.bmp", "a", "pic_1-2.bmp", "lighth~1.bmp", "abcdefgh.xyz"})
    EXPECT_EQ(import::NameProblem(good), "") << good;
  struct Case {
    const char* name;
    const char* problem;  // a part of the reason
  };
  for (const Case& c : {Case{"", "not a file name"}, Case{"..", "not a file name"},
                        Case{"MENU.BMP", "lower case (menu.bmp)"},
                        Case{"a/b.bmp", "is a path"}, Case{"../x.bmp", "is a path"},
                        Case{"toolongname.bmp", "8 characters at most"},
                        Case{"a.jpeg", "8 characters at most"}, Case{"a.", "8 characters"},
                        Case{".bmp", "8 characters"}, Case{"my pic.bmp", "letters, digits"},
                        Case{"a.b.c", "letters, digits"}}) {
    const std::string problem = import::NameProblem(c.name);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
  }
}

TEST_F(NamesTest, MadeFromThePictureAndNeverClashing) {
  const std::vector<std::uint8_t> picture = Encoded(Solid(8, 8, Pixel(255, 0, 0)), ".png");
  struct Case {
    const char* picture;
    std::vector<const char*> there;  // files already in the folder
    const char* name;
  };
  const std::vector<Case> cases = {
      {"Sunset Over The Bay.JPG", {}, "sunset_o.bmp"},
      {"Été à Paris.png", {}, "ete_a_pa.bmp"},
      {"photo.final.v2.png", {}, "photo_fi.bmp"},
      {"日本.png", {}, "picture.bmp"},
      {"--odd--.png", {}, "odd.bmp"},
      {"/some/folder/Menu.PNG", {}, "menu.bmp"},
      {"lighthouse.png", {"LIGHTHOU.BMP"}, "lighth~1.bmp"},
      {"lighthouse.png", {"lighthou.bmp", "Lighth~1.bmp"}, "lighth~2.bmp"},
      {"a.png", {"a.bmp", "a~1.bmp", "a~2.bmp", "a~3.bmp", "a~4.bmp", "a~5.bmp", "a~6.bmp",
                 "a~7.bmp", "a~8.bmp", "a~9.bmp"}, "a~10.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    std::filesystem::create_directory("show");
    for (const char* name : c.there) WriteBytes(std::string("show/") + name, {'x'});
    import::ImportRequest request;
    request.picture = c.picture;
    request.bytes = picture;
    request.folder = "show";
    import::ImportResult result = import::ImportPicture(request);
    EXPECT_EQ(result.name, c.name) << result.error;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string("show/") + c.name));
    for (const char* name : c.there)
      EXPECT_EQ(ReadBytes(std::string("show/") + name), std::vector<std::uint8_t>{'x'});
    std::filesystem::remove_all("show");
  }
}

// menu.bmp here has the 124-byte header the show can't draw.
TEST_F(NamesTest, TheOriginalIsNeverChanged) {
  Save(Solid(40, 30, Pixel(0, 0, 255)), "menu.bmp");
  const std::vector<std::uint8_t> original = ReadBytes("menu.bmp");
  ASSERT_EQ(original[14], 124);

  import::ImportResult beside = Import("menu.bmp");
  EXPECT_EQ(beside.name, "menu~1.bmp") << beside.error;

  import::ImportResult same = Import("menu.bmp", {}, "menu.bmp");
  EXPECT_EQ(same.error, "menu.bmp is already there; give another name with --name, or move it "
                        "away first");
  Save(Solid(4, 4, 0), "OTHER.BMP");
  import::ImportResult cased = Import("menu.bmp", {}, "other.bmp");
  EXPECT_EQ(cased.error, "OTHER.BMP is already there (under another case, which the show "
                         "doesn't tell apart); give another name with --name, or move it away "
                         "first");
  EXPECT_EQ(ReadBytes("menu.bmp"), original);
  EXPECT_EQ(FolderNames(), (std::set<std::string>{"menu.bmp", "menu~1.bmp", "OTHER.BMP"}));
}

TEST(CommandLineTest, QuotedForTheShell) {
  struct Case {
    const char* picture;
    import::ImportOptions options;
    const char* name;
    const char* folder;
    const char* line;
  };
  const import::ImportOptions plain;
  const std::vector<Case> cases = {
      {"photo.jpg", plain, "", ".", "dovra-import photo.jpg"},
      {"it's here.png", plain, "", ".", "dovra-import 'it'\\''s here.png'"},
      {"-x.png", plain, "", ".", "dovra-import -- -x.png"},
      {"$HOME/a;b.png", plain, "", "", "dovra-import '$HOME/a;b.png'"},
      {"a.png", Options(import::Fit::kFill, 256, {16, 32, 48}), "title.bmp", "my show",
       "dovra-import --fill --background '#102030' --colours 256 --name title.bmp --into 'my "
       "show' a.png"},
  };
  for (const Case& c : cases) {
    import::ImportRequest request;
    request.picture = c.picture;
    request.options = c.options;
    request.name = c.name;
    request.folder = c.folder;
    EXPECT_EQ(import::ImportCommandLine(request), c.line);
  }

  EXPECT_EQ(import::FixCommandLine("pics/MENU.BMP", Options(import::Fit::kKeep)),
            "mv -n -- pics/MENU.BMP pics/MENU.BMP.orig && dovra-import --keep --name menu.bmp "
            "--into pics pics/MENU.BMP.orig");
  EXPECT_EQ(import::FixCommandLine("title page.bmp", {}), "");
}

// The checker's advice, pasted into a shell: the picture the show couldn't draw is one it
// draws, under the same name, and the original is kept beside it.
TEST_F(NamesTest, FixCommandLineFixesInPlace) {
  std::filesystem::create_directory("my pics");
  Save(Solid(100, 80, Pixel(0, 0, 255)), "my pics/MENU.BMP");
  const std::vector<std::uint8_t> original = ReadBytes("my pics/MENU.BMP");
  const std::string line = import::FixCommandLine("my pics/MENU.BMP", Options(import::Fit::kKeep));
  const std::string bin = std::filesystem::path(DOVRA_IMPORT_PROGRAM).parent_path().string();
  const std::string command = "PATH='" + bin + "':\"$PATH\"; " + line + " >/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << line;
  Page page;
  ASSERT_TRUE(LoadPage("my pics/menu.bmp", &page));
  EXPECT_EQ(page.headerSize, 40u);
  EXPECT_TRUE(RegionIs(page.pixels, {0, 0, 100, 80}, Pixel(0, 0, 255), 0, "fixed"));
  EXPECT_EQ(ReadBytes("my pics/MENU.BMP.orig"), original);
}

}  // namespace
}  // namespace dovra::test
