// The editor's guard, met as a browser or an attacker meets it: through a real HTTP client
// against the running server. Without the token, from a page whose name was pointed at this
// machine, with file names that reach out of the folder or uploads too large, nothing is read
// and nothing changes.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "editor_fixture.h"

namespace dovra::test {
namespace {

const std::string kScript = "page 0 a.bmp 0 0   10 20 110 60 0\n";

class SecurityTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Start(&kScript, {{"a.bmp", PagePicture()}});
  }
  std::string Host(int port) const { return "127.0.0.1:" + std::to_string(port); }
  std::set<std::string> FolderFiles() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
      names.insert(e.path().filename().string());
    return names;
  }
};

TEST_F(SecurityTest, EveryRequestWithoutTheTokenIsRefused) {
  std::string wrong = token_;
  wrong[10] = wrong[10] == 'a' ? 'b' : 'a';
  const std::vector<std::string> paths = {"/", "/api/show", "/api/page/0.png", "/api/map.svg",
                                          "/web/app.js", "/api/thumb/0.png"};
  for (const std::string& path : paths) {
    auto client = Client(false);
    EXPECT_EQ(client->Get(path.c_str())->status, 403) << path;
    EXPECT_EQ(client->Get((path + "?token=" + wrong).c_str())->status, 403) << path;
    EXPECT_EQ(client->Get((path + "?token=" + token_.substr(0, 63)).c_str())->status, 403) << path;
    httplib::Headers header = {{"X-Dovra-Token", wrong}};
    EXPECT_EQ(client->Get((path + "?token=" + token_).c_str(), header)->status, 403)
        << path << ": a wrong header is not saved by a right query";
  }
  // A change without the token changes nothing.
  auto client = Client(false);
  auto refused = client->Post("/api/edit", R"({"op":"delete-page","page":0})", "application/json");
  EXPECT_EQ(refused->status, 403);
  EXPECT_EQ(client->Post("/api/save", "{}", "application/json")->status, 403);
  EXPECT_EQ(State()["pages"].size(), 1u);
  EXPECT_EQ(FileBytes("dovra.ini"), kScript);
}

TEST_F(SecurityTest, TheTokenOpensThePageInTheQueryAndTheCallsInEither) {
  auto client = Client(false);
  auto page = client->Get(("/?token=" + token_).c_str());
  ASSERT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("/web/app.js?token=" + token_), std::string::npos);
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"),
            std::string::npos);
  EXPECT_EQ(client->Get(("/api/show?token=" + token_).c_str())->status, 200);
  EXPECT_EQ(Client()->Get("/api/show")->status, 200);
  EXPECT_EQ(Client()->Get("/web/app.js")->status, 200);
}

TEST_F(SecurityTest, AHostHeaderOtherThanTheAddressServedIsRefused) {
  const int port = server_->port();
  struct Case {
    std::string host;
    int status;
  };
  const std::vector<Case> cases = {
      {Host(port), 200},
      {"[::ffff:127.0.0.1]:" + std::to_string(port), 200},
      {"attacker.example:" + std::to_string(port), 403},  // a name made to point here
      {"localhost:" + std::to_string(port), 403},
      {"attacker.example", 403},
      {"127.0.0.1", 403},
      {Host(port + 1), 403},
      {"127.0.0.2:" + std::to_string(port), 403},
      {"", 403},
  };
  for (const Case& c : cases) {
    httplib::Headers headers = {{"Host", c.host}};
    EXPECT_EQ(Client()->Get("/api/show", headers)->status, c.status) << "Host: " << c.host;
  }
}

TEST_F(SecurityTest, NamesThatLeaveTheFolderAreRefusedAndNothingIsWritten) {
  std::filesystem::path outside = folder_.path() + "-outside.bmp";
  std::filesystem::copy_file(folder_.path() + "/a.bmp", outside);
  std::filesystem::create_symlink(outside, folder_.path() + "/out.bmp");
  std::filesystem::create_directory(folder_.path() + "/sub");
  std::filesystem::copy_file(folder_.path() + "/a.bmp", folder_.path() + "/sub/in.bmp");
  std::filesystem::create_symlink("sub/in.bmp", folder_.path() + "/deep.bmp");
  const std::set<std::string> before = FolderFiles();
  const std::vector<std::string> names = {"../a.bmp", "sub/in.bmp", "/etc/passwd", "..",
                                          std::string("a.bmp\0x", 7), "a\\b.bmp", "", "out.bmp",
                                          "x..bmp", "a b.bmp"};
  for (const std::string& name : names) {
    auto reply = Post("/api/edit", {{"op", "set-picture"}, {"page", 0}, {"file", name}});
    EXPECT_EQ(reply->status, 400) << name;
  }
  // The picture named on the page is still the one it was.
  EXPECT_EQ(State()["pages"][0]["file"], "a.bmp");
  // A link to a file inside the folder's own subfolder stays in the folder: it is taken.
  EXPECT_EQ(Post("/api/edit", {{"op", "set-picture"}, {"page", 0}, {"file", "deep.bmp"}})->status,
            200);
  // Uploads under bad names are refused before anything is decoded or written.
  for (std::string name : {"../x.png", "a/x.png", "%2e%2e", "x%00.png"}) {
    auto reply = Client()->Post(("/api/import?page=new&name=" + name).c_str(), "not read",
                                "application/octet-stream");
    EXPECT_EQ(reply->status, 400) << name;
  }
  EXPECT_EQ(FolderFiles(), before);
  std::filesystem::remove(outside);
}

TEST_F(SecurityTest, UploadsOver64MegabytesAreRefusedWhateverTheirFraming) {
  const std::size_t over = 64u * 1024 * 1024 + 1;
  const std::set<std::string> before = FolderFiles();
  auto sized = Client()->Post("/api/import?page=new&name=big.png", std::string(over, 'x'),
                              "application/octet-stream");
  ASSERT_TRUE(sized);
  EXPECT_EQ(sized->status, 413);
  // Chunked: the length is not known before the bytes come.
  std::size_t sent = 0;
  auto chunked = Client()->Post(
      "/api/import?page=new&name=big.png",
      [&](size_t, httplib::DataSink& sink) {
        if (sent >= over) {
          sink.done();
          return true;
        }
        std::string piece(std::min<std::size_t>(1 << 20, over - sent), 'x');
        sent += piece.size();
        return sink.write(piece.data(), piece.size());
      },
      "application/octet-stream");
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->status, 413);
  EXPECT_EQ(FolderFiles(), before);
  EXPECT_EQ(State()["pages"].size(), 1u);
}

}  // namespace
}  // namespace dovra::test
