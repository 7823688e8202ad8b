// dovra-check as a program: its options, its exit status, its output, and the bundled demo,
// which must check clean.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "check_fixture.h"
#include "support/bmp_writer.h"
#include "support/unwritable_file.h"

namespace dovra::test {
namespace {

struct Outcome {
  int status;
  std::string out;
};

Outcome RunChecker(const std::string& arguments) {
  std::string command = std::string(DOVRA_CHECK_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Outcome run{-1, ""};
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    run.out.append(buffer.data(), n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ProgramTest, DemoChecksCleanEvenWhenStrict) {
  Outcome run = RunChecker("--strict " DOVRA_SOURCE_DIR "/examples/demo");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("\n0 errors, 0 warnings, "), std::string::npos) << run.out;
}

TEST(ProgramTest, OptionsAndExitStatus) {
  EXPECT_EQ(RunChecker("--version").out, "dovra-check " DOVRA_VERSION "\n");
  Outcome help = RunChecker("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--map FILE"), std::string::npos);
  EXPECT_EQ(RunChecker("--no-such-option").status, 2);
  EXPECT_EQ(RunChecker("/no/such/folder").status, 2);
  EXPECT_EQ(RunChecker("a b").status, 2);
  EXPECT_EQ(RunChecker("--map show.gif .").status, 2);
}

TEST(ProgramTest, FindingsInTheFormCompilersUse) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  folder.Write("dovra.ini", "page 0 a.bmp 0 0 0 0 100 100 0 540 380 639 480 1000\tx\nshow\n");
  Outcome run = RunChecker(".");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("dovra.ini:2:1: error: \"show\" is not a command"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("dovra.ini:1:52: warning: a tab"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1),
            "1 error, 2 warnings, 0 notes\n");
  Outcome json = RunChecker("--json .");
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("{\"file\": \"dovra.ini\", \"line\": 2, \"column\": 1, \"level\": "
                          "\"error\", \"kind\": \"invalid-command\""),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"errors\": 1, \"warnings\": 2, \"notes\": 0}"), std::string::npos);
}

TEST(ProgramTest, StrictFailsOnWarnings) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  // The same page twice: the first line has no effect, which is only a warning.
  folder.Write("dovra.ini", "page 0 a.bmp 0 0 0 0 100 100 0 540 380 639 480 1000\n"
                            "page 0 a.bmp 0 0 0 0 100 100 0 540 380 639 480 1000\n");
  EXPECT_EQ(RunChecker(".").status, 0);
  EXPECT_EQ(RunChecker("--strict .").status, 1);
}

// Every finding ends with its kind; --ignore drops a kind, and only a kind that exists.
TEST(ProgramTest, KindsInBracketsAndIgnored) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  folder.Write("dovra.ini", "page 0 a.bmp 0 0 0 0 100 100 0 540 380 639 480 1000\tx\nshow\n");
  Outcome run = RunChecker(".");
  EXPECT_NE(run.out.find("dovra.ini:2:1: error: \"show\" is not a command: the player stops "
                         "reading here and never reads the lines after it (a script has no "
                         "comments); remove the line [invalid-command]\n"),
            std::string::npos)
      << run.out;
  for (std::size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = run.out.substr(at, end - at);
    if (line.rfind("dovra.ini:", 0) == 0) {
      EXPECT_EQ(line.back(), ']') << line;
    }
  }
  Outcome quiet = RunChecker("--ignore tab --ignore invalid-command .");
  EXPECT_EQ(quiet.status, 0) << quiet.out;
  EXPECT_EQ(quiet.out.find("[tab]"), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.out.find("[invalid-command]"), std::string::npos) << quiet.out;
  Outcome wrong = RunChecker("--ignore no-such-kind .");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.out.find("no kind of finding is called 'no-such-kind'"), std::string::npos);
}

// A page a visitor can only leave by the operator's keys leaves the visitor stuck: an error,
// strict or not.
TEST(ProgramTest, PageWithoutHittableHotspotIsAnError) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  std::string script = "page 0 a.bmp 0 0 0 0 100 100 5 540 380 639 480 1000\n";
  // Page 5's only hotspot lies below the window.
  script += "page 5 a.bmp 0 0 0 500 100 600 0\n";
  folder.Write("dovra.ini", script);
  Outcome run = RunChecker(".");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("dovra.ini:2:6: error: page 5 has no hotspot a visitor can hit: only the "
                         "operator's keys leave it [no-hotspot]"),
            std::string::npos)
      << run.out;
}

// A picture the player misreads comes with the importer's command line that rewrites it in
// place, which, run in the show's folder, leaves a picture the player draws.
TEST(ProgramTest, PictureAdviceIsTheImportersCommand) {
  ScratchDir folder;
  folder.Write("menu.bmp", WithHeaderSize(FullPicture(), 124));
  folder.Write("dovra.ini", "page 0 menu.bmp 0 0 0 0 100 100 0 540 380 639 480 1000\n");
  Outcome run = RunChecker(".");
  const std::string command =
      "mv -n -- menu.bmp menu.bmp.orig && dovra-import --keep --name menu.bmp menu.bmp.orig";
  EXPECT_NE(run.out.find("fix it in the show's folder with `" + command + "` [header-size]"),
            std::string::npos)
      << run.out;
  std::string shell = "PATH=" + std::filesystem::path(DOVRA_CHECK_PROGRAM).parent_path().string() +
                      ":$PATH; " + command + " >/dev/null";
  ASSERT_EQ(std::system(shell.c_str()), 0);
  Outcome again = RunChecker(".");
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(again.out.find("[header-size]"), std::string::npos) << again.out;
}

// A picture whose name no page may have can't be rewritten in place: the advice gives the
// importer the name it would pick and says to name that in the script, which then checks clean.
TEST(ProgramTest, PictureAdviceNamesTheNewFileWhenTheOldNameCantStay) {
  ScratchDir folder;
  folder.Write("a+b.bmp", WithHeaderSize(FullPicture(), 124));
  const std::string line = " 0 0 0 0 100 100 0 540 380 639 480 1000\n";
  folder.Write("dovra.ini", "page 0 a+b.bmp" + line);
  Outcome run = RunChecker(".");
  const std::string command = "dovra-import --keep --name a_b.bmp a+b.bmp";
  EXPECT_NE(run.out.find("fix it in the show's folder with `" + command +
                         "`, then name \"a_b.bmp\" on the page's line in place of \"a+b.bmp\" "
                         "[header-size]"),
            std::string::npos)
      << run.out;
  std::string shell = "PATH=" + std::filesystem::path(DOVRA_CHECK_PROGRAM).parent_path().string() +
                      ":$PATH; " + command + " >/dev/null";
  ASSERT_EQ(std::system(shell.c_str()), 0);
  folder.Write("dovra.ini", "page 0 a_b.bmp" + line);
  Outcome again = RunChecker(".");
  EXPECT_EQ(again.status, 0) << again.out;
}

// A file of 2 GiB or more is refused by the player before a byte is read, silently, as a
// picture no memory holds; a file of text is no BMP, and said so once.
TEST(ProgramTest, AHugeFileIsUnreadAndATextFileIsNoBmp) {
  ScratchDir folder;
  folder.Write("huge.bmp", FullPicture().substr(0, 54));
  ASSERT_EQ(::truncate("huge.bmp", 1LL << 31), 0);
  folder.Write("notes.bmp", "the harbour, 1872\n");
  folder.Write("dovra.ini",
               "page 0 huge.bmp 0 0 0 0 100 100 1 540 380 639 480 1000\n"
               "page 1 notes.bmp 0 0 0 0 100 100 0\n");
  Outcome run = RunChecker(".");
  EXPECT_NE(run.out.find("dovra.ini:1:8: error: \"huge.bmp\" can't be read into memory (2 GiB or "
                         "more): the visitor sees only grey; make the picture smaller "
                         "[picture-unread]"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("dovra.ini:2:8: error: \"notes.bmp\" is not a BMP file: the visitor gets "
                         "\"File is not a DIB!\" [not-bmp]"),
            std::string::npos)
      << run.out;
}

// A page no hotspot leads to is shown by the operator's F3 only when every page before it is
// defined: past a gap nothing shows it, and the finding says which is the case.
TEST(ProgramTest, AnUnreachablePageIsSaidToBeShownByTheKeysOnlyWhenTheyReachIt) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  folder.Write("dovra.ini",
               "page 0 a.bmp 0 0 0 0 100 100 1 540 380 639 480 1000\n"
               "page 1 a.bmp 0 0 0 0 100 100 0\n"
               "page 2 a.bmp 0 0 0 0 100 100 0\n"
               "page 5 a.bmp 0 0 0 0 100 100 0\n");
  Outcome run = RunChecker(".");
  EXPECT_NE(run.out.find("dovra.ini:3:6: warning: page 2 can't be reached from page 0 by "
                         "hotspots: only the operator's keys show it [unreachable]"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("dovra.ini:4:6: warning: page 5 can't be reached from page 0 by "
                         "hotspots: nothing shows it, since the operator's F3 and F4 stop before "
                         "a page the script leaves out [unreachable]"),
            std::string::npos)
      << run.out;
}

// A picture of no rows is placed nowhere: it has nothing to show, wherever it is put.
TEST(ProgramTest, APictureOfNoRowsIsSaidToHaveNothingToShow) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  folder.Write("flat.bmp", MakeBmp(Picture(100, 0, 24)));
  folder.Write("dovra.ini",
               "page 0 a.bmp 0 0 0 0 100 100 1 540 380 639 480 1000\n"
               "page 1 flat.bmp 0 0 0 0 100 100 0\n");
  Outcome run = RunChecker(".");
  EXPECT_NE(run.out.find("dovra.ini:2:17: warning: the 100 x 0 picture has no pixels to show: the "
                         "visitor sees only grey [picture-outside]"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("[hotspot-off-picture]"), std::string::npos) << run.out;
}

// A script found under another case is named as it is found, so that an editor sent to a
// finding opens the file that is there.
TEST(ProgramTest, FindingsNameTheScriptAsItIsFound) {
  ScratchDir folder;
  folder.Write("DOVRA.INI", "page 0 gone.bmp 0 0 0 0 100 100 1000\n");
  Outcome run = RunChecker(".");
  EXPECT_NE(run.out.find("\nDOVRA.INI:1:8: error: picture \"gone.bmp\""), std::string::npos)
      << run.out;
  Outcome json = RunChecker("--json .");
  EXPECT_NE(json.out.find("{\"file\": \"DOVRA.INI\", \"line\": 1, \"column\": 8"),
            std::string::npos)
      << json.out;
}

// An unknown command is mended by what made it: something before a page line's first word, the
// rest of a long line, or a line that is no command at all.
TEST(ProgramTest, AnInvalidCommandComesWithWhatMendsIt) {
  struct Case {
    std::string second;  // the script's second line
    std::string advice;
  };
  const std::string page0 = "page 0 a.bmp 0 0 0 0 100 100 1000";
  const Case cases[] = {
      {"\xEF\xBB\xBFpage 1 a.bmp 0 0", "; remove what stands before \"page\" [invalid-command]"},
      {"\tpage 1 a.bmp 0 0", "; remove what stands before \"page\" [invalid-command]"},
      {"; the harbour", "; remove the line [invalid-command]"},
      {page0 + std::string(240, ' ') + " 24 25",
       "; shorten the line it comes from to 255 characters [invalid-command]"},
  };
  for (const Case& c : cases) {
    ScratchDir folder;
    folder.Write("a.bmp", FullPicture());
    folder.Write("dovra.ini", page0 + "\n" + c.second + "\n");
    Outcome run = RunChecker(".");
    EXPECT_NE(run.out.find(c.advice), std::string::npos) << c.second << "\n" << run.out;
  }
}

// The manual names every kind the checker knows, with its level.
TEST(ProgramTest, ManualListsEveryKind) {
  std::ifstream in(DOVRA_SOURCE_DIR "/man/dovra-check.1");
  const std::string manual(std::istreambuf_iterator<char>(in), {});
  Outcome kinds = RunChecker("--kinds");
  EXPECT_EQ(kinds.status, 0);
  int listed = 0;
  for (std::size_t at = 0, end; (end = kinds.out.find('\n', at)) != std::string::npos; at = end + 1) {
    std::istringstream line(kinds.out.substr(at, end - at));
    std::string name, level;
    line >> name >> level;
    ++listed;
    // Listed in the manual as ".It Sy name Pq level" or "name (level)"; the roff escapes '-'.
    std::string escaped;
    for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(manual.find(escaped + " (" + level + ")"), std::string::npos) << name;
  }
  EXPECT_EQ(listed, 49);
}

// The player can't open a script it may not write; the kiosk reads it, and so does the
// checker when asked to read as the kiosk does.
TEST(ProgramTest, KioskReadsAScriptThatCantBeWritten) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  folder.Write("dovra.ini", "page 0 a.bmp 0 0 0 0 100 100 0 540 380 639 480 1000\n");
  UnwritableFile script("dovra.ini");
  if (!script.Holds()) GTEST_SKIP() << "this file system can't keep root from writing a file";
  const Outcome player = RunChecker(".");
  EXPECT_EQ(player.status, 1);
  EXPECT_NE(player.out.find("[script-read-only]"), std::string::npos) << player.out;
  const Outcome kiosk = RunChecker("--kiosk .");
  EXPECT_EQ(kiosk.status, 0) << kiosk.out;
  EXPECT_EQ(kiosk.out, "0 errors, 0 warnings, 0 notes\n");
}

// What stands under a name the player can't open is said as it is: a folder, or a file the
// show's user may not read (as when a copy leaves the files to root), not a missing one. Root
// reads any file, so the checker is then run as nobody, reading as the kiosk does.
TEST(ProgramTest, WhatCantBeOpenedIsSaidForWhatItIs) {
  ScratchDir folder;
  folder.Write("a.bmp", FullPicture());
  folder.Write("dovra.ini", "page 0 a.bmp 0 0 0 0 100 100 1\npage 1 sub.bmp 0 0 0 0 100 100 0\n");
  std::filesystem::create_directory(folder.path() + "/sub.bmp");
  ::chmod(folder.path().c_str(), 0755);
  ::chmod("a.bmp", 0);
  const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string command = as + DOVRA_CHECK_PROGRAM + " --kiosk " + folder.path() + " 2>&1";
  const auto run = [&command] {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer;
    for (std::size_t n; pipe && (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      out.append(buffer.data(), n);
    if (pipe) pclose(pipe);
    return out;
  };
  std::string out = run();
  EXPECT_NE(out.find("dovra.ini:1:8: error: picture \"a.bmp\" is a file this user may not read "
                     "(its permissions): the visitor gets \"OpenFile() failed!\" [picture-missing]"),
            std::string::npos) << out;
  EXPECT_NE(out.find("dovra.ini:2:8: error: picture \"sub.bmp\" is a folder, not a picture file"),
            std::string::npos) << out;
  ::chmod("dovra.ini", 0);
  out = run();
  EXPECT_NE(out.find("dovra.ini: error: dovra.ini is a file this user may not read (its "
                     "permissions): the player counts it as missing and has no pages; let the "
                     "show's user read it [script-missing]"),
            std::string::npos) << out;
  ::chmod("dovra.ini", 0644);
  ::chmod("a.bmp", 0644);
}

}  // namespace
}  // namespace dovra::test
