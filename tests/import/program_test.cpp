// dovra-import as a program: its options, its exit status, what it prints, and bad pictures
// turned down with a message and nothing written.
#include <filesystem>
#include <fstream>

#include "import_fixture.h"

namespace dovra::test {
namespace {

using ProgramTest = ImportTest;

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

std::string BigEndian(std::uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string Chunk(const std::string& type, const std::string& data) {
  return BigEndian(std::uint32_t(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A PNG whose header says 20000 x 20000 pixels, 1.2 GB decoded, in 67 bytes.
std::vector<std::uint8_t> BombPng() {
  const std::string header = BigEndian(20000) + BigEndian(20000) + std::string("\x08\x02\0\0\0", 5);
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
                          Chunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) +
                          Chunk("IEND", "");
  return {png.begin(), png.end()};
}

std::vector<std::uint8_t> FirstHalf(std::vector<std::uint8_t> bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

TEST_F(ProgramTest, OptionsAndExitStatus) {
  EXPECT_EQ(RunImport("--version").out, "dovra-import " DOVRA_VERSION "\n");
  const Outcome help = RunImport("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--background COLOUR"), std::string::npos);
  struct Case {
    const char* arguments;
    const char* message;
  };
  for (const Case& c :
       {Case{"", "no picture given"}, Case{"--colours 3 a.png", "--colours takes 2, 16 or 256"},
        Case{"--background purple a.png", "\"purple\" is not #rrggbb"},
        Case{"--name MENU.BMP a.png", "lower case (menu.bmp)"},
        Case{"--name a.bmp a.png b.png", "--name names one picture"},
        Case{"--fit --fill a.png", "one of --fit, --fill and --keep"},
        Case{"--into /no/such a.png", "/no/such: no such folder"},
        Case{"--no-such-option a.png", "dovra-import: unknown option --no-such-option\n"},
        Case{"a.png --into", "dovra-import: --into needs a value\n"}}) {
    const Outcome run = RunImport(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_EQ(run.err.rfind("dovra-import: ", 0), 0u) << run.err;
  }
  EXPECT_TRUE(FolderNames().empty());
}

TEST_F(ProgramTest, BadPicturesWriteNothing) {
  const VImage quadrants = Quadrants(300, 200, Pixel(255, 0, 0), 0, 0xFF, 0xFFFFFF);
  WriteBytes("notes.txt", {'h', 'e', 'l', 'l', 'o', '\n'});
  WriteBytes("empty.png", {});
  WriteBytes("cut.jpg", FirstHalf(Encoded(quadrants, ".jpg")));
  WriteBytes("cut.png", FirstHalf(Encoded(quadrants, ".png")));
  WriteBytes("bomb.png", BombPng());
  Save(Solid(800, 600, 0), "large.png");
  std::filesystem::create_directory("folder.png");
  std::ofstream("huge.png") << "\x89PNG";
  std::filesystem::resize_file("huge.png", 65u << 20);  // sparse: costs no disk
  struct Case {
    const char* arguments;
    const char* picture;
    const char* reason;  // a part of it
  };
  for (const Case& c : {Case{"notes.txt", "notes.txt", "is not a picture dovra-import reads"},
                        Case{"empty.png", "empty.png", "is an empty file"},
                        Case{"cut.jpg", "cut.jpg", "damaged or cut short"},
                        Case{"cut.png", "cut.png", "damaged or cut short"},
                        Case{"bomb.png", "bomb.png", "20000 x 20000 pixels, more than the 100"},
                        Case{"--keep large.png", "large.png", "is 800 x 600, larger than"},
                        Case{"folder.png", "folder.png", "is a folder"},
                        Case{"missing.png", "missing.png", "no such file"},
                        Case{"huge.png", "huge.png", "is 65 MB, more than the 64 MB"}}) {
    SCOPED_TRACE(c.arguments);
    const std::set<std::string> before = FolderNames();
    const Outcome run = RunImport(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string start = std::string("dovra-import: ") + c.picture + ": ";
    EXPECT_EQ(run.err.substr(0, start.size()), start) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(FolderNames(), before);
  }
}

TEST_F(ProgramTest, EachPictureOnItsOwn) {
  Save(Solid(64, 48, 0xFF), "One.png");
  Save(Solid(64, 48, 0xFF00), "two.jpg");
  WriteBytes("notes.txt", {'x'});
  std::filesystem::create_directory("show");
  const Outcome run = RunImport("--into show One.png notes.txt two.jpg");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "One.png -> one.bmp\ntwo.jpg -> two.bmp\n");
  EXPECT_EQ(run.err,
            "dovra-import: notes.txt: is not a picture dovra-import reads (PNG, JPEG, "
            "WebP, TIFF, GIF, HEIF, JPEG XL or BMP)\n");
  const Outcome named = RunImport("--keep --name title.bmp One.png");
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, "One.png -> title.bmp\n");
  EXPECT_EQ(FolderNames(),
            (std::set<std::string>{"One.png", "notes.txt", "show", "title.bmp", "two.jpg"}));
  Page page;
  ASSERT_TRUE(LoadPage("show/one.bmp", &page));
  EXPECT_EQ(page.pixels.width, 640);
  ASSERT_TRUE(LoadPage("title.bmp", &page));
  EXPECT_EQ(page.pixels.width, 64);
}

}  // namespace
}  // namespace dovra::test
