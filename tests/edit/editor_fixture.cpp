// The editor's test folder and server.
#include "editor_fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "display/memory/memory.h"
#include "engine/font.h"
#include "show/pages.h"
#include "support/bmp_writer.h"
#include "token.h"

namespace dovra::test {

// Runs a real editor and HTTP server for a test. Start writes the show into the scratch folder,
// builds the editor and then the server with a fresh token, and runs the server on its own thread.
// Client, State and Post reach it over loopback, and TearDown takes it down and clears the global
// page table.
std::string PagePicture() {
  BmpSpec spec = Picture(640, 480, 8);
  spec.colours = {0x204080, 0xF0E0A0};
  // Gives a 4 by 4 checkerboard: at (200, 130) the sum is 1 + 1, so 0, while (200, 0) gives 1.
  spec.pixel = [](int x, int y) { return std::uint32_t((x / 160 + y / 120) % 2); };
  return MakeBmp(spec);
}

void EditorTest::SetUp() {
  std::string error;
  ASSERT_TRUE(engine::LoadSystemFont(&error)) << error;
  memory::Reset();
}

void EditorTest::TearDown() {
  // The checks let TearDown run without a Start, or twice. Stop comes before join, which waits for
  // Run to return, and the server goes before the editor it points to.
  if (server_) server_->Stop();
  if (serving_.joinable()) serving_.join();
  server_.reset();
  editor_.reset();
  std::memset(pages, 0, sizeof pages);
  memory::Reset();
}

void EditorTest::Start(const std::string* script, const std::map<std::string, std::string>& files,
                       const std::string& folderName) {
  for (const auto& [name, bytes] : files) folder_.Write(name, bytes);
  if (script) folder_.Write("dovra.ini", *script);
  token_ = edit::NewToken();
  ASSERT_EQ(token_.size(), 64u);
  editor_ = std::make_unique<edit::Editor>(folderName.empty() ? folder_.path() : folderName,
                                           import::ImportPicture);
  server_ = std::make_unique<edit::EditorServer>(editor_.get(), token_);
  std::string error;
  // Port 0 lets the system pick a free one, which Client reads back; a failed bind returns before
  // the thread exists.
  ASSERT_TRUE(server_->Bind("127.0.0.1", 0, &error)) << error;
  serving_ = std::thread([this] { server_->Run(); });
}

std::unique_ptr<httplib::Client> EditorTest::Client(bool withToken) const {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  client->set_read_timeout(30, 0);
  client->set_write_timeout(30, 0);
  if (withToken) client->set_default_headers({{"X-Dovra-Token", token_}});
  return client;
}

nlohmann::json EditorTest::State() const {
  auto result = Client()->Get("/api/show");
  if (!result || result->status != 200) {
    ADD_FAILURE() << "the state could not be read";
    return nlohmann::json::object();
  }
  return nlohmann::json::parse(result->body);
}

httplib::Result EditorTest::Post(const std::string& path, const nlohmann::json& body) const {
  return Client()->Post(path.c_str(), body.dump(), "application/json");
}

std::string EditorTest::FileBytes(const std::string& name) const {
  std::ifstream in(folder_.path() + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace dovra::test
