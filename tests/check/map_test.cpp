// The map of a small show, checked by its structure: the nodes by name, the arrows with their
// hotspot numbers, the thumbnails carried inside the SVG; and rendered to PNG once.
#include <fstream>
#include <iterator>
#include <set>

#include "check_fixture.h"
#include "show_map.h"

namespace dovra::test {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text between `open` and `close` from `at` on, moving `at` past it; "" when none.
std::string Between(const std::string& s, const std::string& open, const std::string& close,
                    std::size_t* at, std::size_t limit) {
  std::size_t start = s.find(open, *at);
  if (start == std::string::npos || start >= limit) return "";
  start += open.size();
  std::size_t end = s.find(close, start);
  *at = end + close.size();
  return s.substr(start, end - start);
}

// Each of the graph's parts of `kind` ("node" or "edge"): its title, then its texts.
std::multiset<std::string> Parts(const std::string& svg, const std::string& kind) {
  std::multiset<std::string> parts;
  const std::string start = "class=\"" + kind + "\">";
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at)) {
    std::size_t end = svg.find("</g>", at);
    std::string title = Between(svg, "<title>", "</title>", &at, end);
    if (auto arrow = title.find("&#45;&gt;"); arrow != std::string::npos)
      title.replace(arrow, 9, " -> ");
    for (std::size_t text = at; text < end;) {
      std::size_t open = svg.find("<text", text);
      if (open == std::string::npos || open >= end) break;
      text = open;
      title += " [" + Between(svg, ">", "</text>", &text, end) + "]";
    }
    parts.insert(title);
    at = end;
  }
  return parts;
}

class MapTest : public CheckFolder {
 protected:
  // Page 0 leads to page 1 and quits; page 1 leads back, to the title and to page 7, which
  // isn't defined; page 2 is defined but nothing leads to it.
  void SetUp() override {
    CheckFolder::SetUp();
    std::string script =
        "page 0 a.bmp 0 0 0 0 100 100 1 540 380 639 480 1000\n"
        "page 1 a.bmp 0 0 200 200 300 300 0 400 0 500 50 -1 0 400 50 450 7\n"
        "page 2 a.bmp 0 0 200 200 300 300 0\n";
    Check(&script, {{"a.bmp", FullPicture()}});
  }
};

TEST_F(MapTest, SvgNamesEveryNodeAndNumbersEveryArrow) {
  std::string error;
  ASSERT_TRUE(check::WriteShowMap(*facts_, "show.svg", &error)) << error;
  std::string svg = ReadAll("show.svg");
  EXPECT_EQ(Parts(svg, "node"), (std::multiset<std::string>{
                                    "title [title]",
                                    "quit [quit]",
                                    "page 0 [page 0]",
                                    "page 1 [page 1]",
                                    "page 2 [page 2 (unreachable)]",
                                    "page 7 [page 7] [not defined]",
                                }));
  EXPECT_EQ(Parts(svg, "edge"), (std::multiset<std::string>{
                                    "title -> page 0",
                                    "page 0 -> page 1 [1]",
                                    "page 0 -> quit [2]",
                                    "page 1 -> page 0 [1]",
                                    "page 1 -> title [2]",
                                    "page 1 -> page 7 [3]",
                                    "page 2 -> page 0 [1]",
                                }));
  // Each defined page's thumbnail travels inside the file; nothing points to a file elsewhere.
  int embedded = 0;
  const std::string dataUrl = "xlink:href=\"data:image/png;base64,";
  for (auto at = svg.find(dataUrl); at != std::string::npos; at = svg.find(dataUrl, at + 1)) {
    ++embedded;
  }
  EXPECT_EQ(embedded, 3);
  EXPECT_EQ(svg.find("xlink:href=\"/"), std::string::npos);
}

TEST_F(MapTest, PngIsRendered) {
  std::string error;
  ASSERT_TRUE(check::WriteShowMap(*facts_, "show.png", &error)) << error;
  std::string png = ReadAll("show.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto big = [&png](std::size_t at) {
    return std::uint32_t(std::uint8_t(png[at])) << 24 | std::uint8_t(png[at + 1]) << 16 |
           std::uint8_t(png[at + 2]) << 8 | std::uint8_t(png[at + 3]);
  };
  // Six nodes, three of them thumbnails of 160 x 120, can't fit in less.
  EXPECT_GT(big(16), 320u);
  EXPECT_GT(big(20), 120u);
}

// The table's first and last pages are drawn with their arrows like any other.
TEST_F(CheckFolder, MapKeepsTheTablesEnds) {
  std::string script =
      "page 0 a.bmp 0 0 0 0 100 100 49 540 380 639 480 1000\n"
      "page 49 a.bmp 0 0 0 0 100 100 0 200 0 300 100 48\n"
      "page 48 a.bmp 0 0 0 0 100 100 49\n";
  Check(&script, {{"a.bmp", FullPicture()}});
  std::string error;
  ASSERT_TRUE(check::WriteShowMap(*facts_, "ends.svg", &error)) << error;
  EXPECT_EQ(Parts(ReadAll("ends.svg"), "edge"), (std::multiset<std::string>{
                                                   "title -> page 0",
                                                   "page 0 -> page 49 [1]",
                                                   "page 0 -> quit [2]",
                                                   "page 49 -> page 0 [1]",
                                                   "page 49 -> page 48 [2]",
                                                   "page 48 -> page 49 [1]",
                                               }));
}

TEST_F(MapTest, OnlySvgAndPngAreWritten) {
  std::string error;
  EXPECT_FALSE(check::WriteShowMap(*facts_, "show.gif", &error));
  EXPECT_NE(error.find("show.gif"), std::string::npos);
  EXPECT_EQ(check::MapFormatOf("SHOW.SVG"), check::MapFormat::kSvg);
}

}  // namespace
}  // namespace dovra::test
