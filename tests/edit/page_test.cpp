// The editor's page as the browser gets it: the state it starts from inside it, which no name
// in the show can break out of, and every module of the page asked for at once.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "editor_fixture.h"

namespace dovra::test {
namespace {

const char kStateStart[] = "<script type=\"application/json\" id=\"dovra-state\">";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

class PageTest : public EditorTest {
 protected:
  std::string Page() const {
    auto page = Client(false)->Get(("/?token=" + token_).c_str());
    if (!page || page->status != 200) {
      ADD_FAILURE() << "the page could not be read";
      return "";
    }
    return page->body;
  }
  // The state's text as an HTML parser reads the script element: up to the first "</script",
  // in any case.
  static std::string StateText(const std::string& html) {
    std::size_t start = html.find(kStateStart);
    if (start == std::string::npos) return "";
    start += sizeof kStateStart - 1;
    return html.substr(start, Lower(html).find("</script", start) - start);
  }
};

TEST_F(PageTest, CarriesTheStateWhateverTheShowsNamesHoldAndNothingEndsItsElement) {
  // Each picture name would end the element, open a comment in it or start another script if
  // it stood in the page as it is.
  const std::vector<std::string> lines = {
      "page 0 </script><b>.bmp 0 0",
      "page 1 </ScRiPt><i>.bmp 0 0",
      "page 2 <!--<script>.bmp 0 0",
      "page 3 x<script>alert(1)</script>.bmp 0 0",
  };
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  const std::string folderName = "/shows/</script><img src=x>";
  Start(&script, {}, folderName);
  const std::string text = StateText(Page());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
  const nlohmann::json carried = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(carried.is_discarded()) << text;
  EXPECT_EQ(carried["folder"], folderName);
  ASSERT_EQ(carried["pages"].size(), lines.size());
  for (std::size_t n = 0; n < lines.size(); ++n)
    EXPECT_EQ(carried["pages"][n]["lineText"], lines[n]) << n;
  // The same state the page would otherwise ask for.
  EXPECT_EQ(carried, State());
}

TEST_F(PageTest, AsksForEveryModuleOfTheEditorAtOnceEachWithTheToken) {
  const std::string script = "page 0 a.bmp 0 0\n";
  Start(&script, {{"a.bmp", PagePicture()}});
  const std::string html = Page();
  std::set<std::string> modules;
  for (const auto& file : std::filesystem::directory_iterator(DOVRA_SOURCE_DIR "/edit/web")) {
    if (file.path().extension() == ".js") modules.insert(file.path().filename().string());
  }
  ASSERT_GE(modules.size(), 10u);
  for (const std::string& name : modules) {
    const std::string address = "/web/" + name + "?token=" + token_;
    EXPECT_NE(html.find("<link rel=\"modulepreload\" href=\"" + address + "\">"), std::string::npos)
        << name << " is not asked for before it is imported";
    EXPECT_NE(html.find("\"/web/" + name + "\": \"" + address + "\""), std::string::npos)
        << name << " is not in the import map";
    EXPECT_EQ(Client()->Get(("/web/" + name).c_str())->status, 200) << name;
  }
}

}  // namespace
}  // namespace dovra::test
