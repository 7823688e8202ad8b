// DrawDib on the BMP test suite: every well-formed picture matches its reference rendering,
// and every malformed one is survived without drawing outside the clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/dib.h"
#include "png/png_file.h"
#include "support/pictures.h"
#include "support/scratch_dir.h"

namespace dovra::test {
namespace {

namespace fs = std::filesystem;
using engine::DibBlit;
using engine::DrawDib;
using engine::Span;
using engine::Surface;

const fs::path kSuite = DOVRA_BMPSUITE_DIR;

// A .bmp file split the way the show splits it: the DIB header after the 14-byte file
// header, the bits at bfOffBits, both running to the end of the file.
struct BmpFile {
  std::vector<std::uint8_t> bytes;
  Span header, bits;
  int width = 0, height = 0;  // as the header says; negative height for top-down
};

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

::testing::AssertionResult OpenBmp(const fs::path& path, BmpFile* f) {
  if (!LoadFileBytes(path.string(), &f->bytes))
    return ::testing::AssertionFailure() << "cannot read the test picture " << path;
  const std::vector<std::uint8_t>& b = f->bytes;
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
    return ::testing::AssertionFailure() << path << " is not a BMP file";
  const std::uint8_t* end = b.data() + b.size();
  f->header = {b.data() + 14, end};
  f->bits = {b.data() + std::min<std::size_t>(Le(b, 10, 4), b.size()), end};
  bool core = Le(b, 14, 4) == 12;
  f->width = core ? int(Le(b, 18, 2)) : int(Le(b, 18, 4));
  f->height = core ? int(Le(b, 20, 2)) : int(Le(b, 22, 4));
  return ::testing::AssertionSuccess();
}

// The show's call: width and height as the low 16 bits of the header's, all scan lines.
DibBlit ShowBlit(const BmpFile& f, int xDest = 0, int yDest = 0) {
  int w = f.width & 0xFFFF, h = f.height & 0xFFFF;
  return {xDest, yDest, w, h, 0, 0, 0, unsigned(h)};
}

// Runs while the tests are being listed, so a missing folder gives no names rather than an
// exception; SuiteIsPresent then says what is missing.
std::vector<std::string> BmpNames(const char* folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(kSuite / folder, error), end; !error && it != end;
       it.increment(error))
    if (it->path().extension() == ".bmp") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(BmpSuite, SuiteIsPresent) {
  for (const char* folder : {"g", "b", "r"})
    EXPECT_TRUE(fs::is_directory(kSuite / folder)) << "missing test pictures: " << kSuite / folder;
  EXPECT_FALSE(BmpNames("g").empty()) << "no pictures in " << kSuite / "g";
  EXPECT_FALSE(BmpNames("b").empty()) << "no pictures in " << kSuite / "b";
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// ---- g/: drawn exactly like the reference ----

class BmpSuiteGood : public ::testing::TestWithParam<std::string> {};

TEST_P(BmpSuiteGood, MatchesReference) {
  const std::string& name = GetParam();
  BmpFile file;
  ASSERT_TRUE(OpenBmp(kSuite / "g" / (name + ".bmp"), &file));
  Surface expected;
  ASSERT_TRUE(ReadPng((kSuite / "r" / (name + ".png")).string(), &expected));
  Surface actual(std::abs(file.width), std::abs(file.height), 0x00FF00FF);

  EXPECT_EQ(DrawDib(actual, actual.bounds(), ShowBlit(file), file.header, file.bits),
            actual.height);
  // 5- and 6-bit channels may be widened by rounding or by repeating bits; both are right.
  int tolerance = name.rfind("rgb16", 0) == 0 ? 1 : 0;
  EXPECT_TRUE(SurfacesMatch(actual, expected, tolerance, "bmpsuite_" + name));
}

// Without the pictures there is nothing to instantiate; SuiteIsPresent fails instead.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BmpSuiteGood);
INSTANTIATE_TEST_SUITE_P(Files, BmpSuiteGood, ::testing::ValuesIn(BmpNames("g")), TestName);

// The failure pictures are only useful if what WritePng writes reads back the same.
TEST(BmpSuitePng, WrittenPictureReadsBack) {
  Surface reference;
  ASSERT_TRUE(ReadPng((kSuite / "r" / "rgb24.png").string(), &reference));
  ScratchDir dir;
  const std::string path = dir.path() + "/round_trip.png";
  ASSERT_TRUE(WritePng(reference, path));
  Surface back;
  ASSERT_TRUE(ReadPng(path, &back));
  EXPECT_TRUE(SurfacesMatch(back, reference));
}

// ---- b/: survived, and nothing written outside the clip ----

// Scan lines drawn on a 128x64 surface clipped to its inside (one pixel off each edge);
// -1 where any number is right for a damaged stream.
const std::map<std::string, int> kBadRows = {
    {"badbitcount", 0},
    {"badbitssize", 62},
    {"baddens1", 62},
    {"baddens2", 62},
    {"badfilesize", 62},
    {"badheadersize", 0},
    {"badpalettesize", 62},
    {"badplanes", 62},
    {"badrle", -1},
    {"badrle4", -1},
    {"badrle4bis", -1},
    {"badrle4ter", -1},
    {"badrlebis", -1},
    {"badrleter", -1},
    {"badwidth", 0},
    {"pal8badindex", 62},
    {"reallybig", 0},
    {"rgb16-880", 62},
    {"rletopdown", 0},
    // 211 bytes of 16-byte rows: 13 whole rows and a part, the bottom one clipped away.
    {"shortfile", 13},
};

TEST(BmpSuiteBad, TableCoversFolder) {
  std::set<std::string> listed;
  for (const auto& [name, rows] : kBadRows) listed.insert(name);
  std::vector<std::string> files = BmpNames("b");
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), listed);
}

class BmpSuiteBad : public ::testing::TestWithParam<std::string> {};

TEST_P(BmpSuiteBad, SurvivedInsideClip) {
  const std::string& name = GetParam();
  BmpFile file;
  ASSERT_TRUE(OpenBmp(kSuite / "b" / (name + ".bmp"), &file));
  constexpr std::uint32_t kSentinel = 0x00FF00FF;
  Surface surface(128, 64, kSentinel);
  engine::Rect clip = {1, 1, 127, 63};

  int rows = DrawDib(surface, clip, ShowBlit(file), file.header, file.bits);
  auto expected = kBadRows.find(name);
  ASSERT_NE(expected, kBadRows.end()) << name << " is missing from the table";
  if (expected->second >= 0) {
    EXPECT_EQ(rows, expected->second);
  }
  EXPECT_LE(rows, clip.height());
  Surface border = surface;
  engine::FillRect(border, clip, kSentinel);
  EXPECT_TRUE(SurfacesMatch(border, Surface(128, 64, kSentinel), 0, "bmpsuite_bad_" + name))
      << "pixels written outside the clip";
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BmpSuiteBad);
INSTANTIATE_TEST_SUITE_P(Files, BmpSuiteBad, ::testing::ValuesIn(BmpNames("b")), TestName);

// A 3000000x2000000 picture whose file holds only part of its bottom row: placed so that the
// bottom row is on screen, that part is drawn, without visiting the absent rows.
TEST(BmpSuiteBad, ReallyBigDrawsWhatItHolds) {
  BmpFile file;
  ASSERT_TRUE(OpenBmp(kSuite / "b" / "reallybig.bmp", &file));
  Surface surface(16, 2, 0x00FF00FF);
  DibBlit blit = {0, 0, file.width, 1, 0, 0, 0, unsigned(file.height)};
  EXPECT_EQ(DrawDib(surface, surface.bounds(), blit, file.header, file.bits), 1);
  for (int x = 0; x < 16; ++x) {
    const std::uint8_t* p = file.bits.begin + 3 * x;
    EXPECT_EQ(surface.at(x, 0), engine::Pixel(p[2], p[1], p[0])) << x;
    EXPECT_EQ(surface.at(x, 1), 0x00FF00FFu) << x;
  }
}

}  // namespace
}  // namespace dovra::test
