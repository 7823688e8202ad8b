// dovra-edit as a program: its options and exit statuses, the one line it prints, a clean end
// on Ctrl+C and SIGTERM, the warning when it listens beyond this machine, and the importer
// loaded only when a picture is imported.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "editor_fixture.h"
#include "options.h"
#include "png_bytes.h"
#include "request_guard.h"

// Runs the built editor as a child process and judges it by its output, its exit status and its
// answers over HTTP. Launch starts it with both output streams on pipes, ReadLine and ReadAddress
// get the port and token from its first line, and a signal followed by Finish ends it. A test must
// read that line before it connects, since the program picks the port unless told. The last test
// calls the host check directly, with no process.
extern char** environ;

namespace dovra::test {
namespace {

struct Running {
  pid_t pid = -1;
  FILE* out = nullptr;  // the program's standard output
  FILE* err = nullptr;
};

// Takes the arguments by value because the argv array needs writable pointers into the strings.
// Those pointers stay good only while the vector is left alone, so the program's own name goes in
// first.
Running Launch(std::vector<std::string> arguments) {
  int out[2], err[2];
  Running r;
  if (pipe(out) != 0 || pipe(err) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // The child needs only the write ends, now copied onto its descriptors 1 and 2.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  arguments.insert(arguments.begin(), DOVRA_EDIT_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn(&r.pid, DOVRA_EDIT_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends: while one is open the pipes never reach their end, and
  // ReadAll would wait for ever after the child has gone.
  close(out[1]);
  close(err[1]);
  r.out = fdopen(out[0], "r");
  r.err = fdopen(err[0], "r");
  return r;
}

// Returns only when the stream ends, which for a running editor means after it exits, so signal it
// first.
std::string ReadAll(FILE* f) {
  std::string text;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;)
    text.append(buffer.data(), n);
  return text;
}

// Returns as soon as a line is complete, so it works on a running program. The newline is kept,
// and a stream that ends with nothing read gives an empty string.
std::string ReadLine(FILE* f) {
  std::array<char, 4096> line{};
  return std::fgets(line.data(), int(line.size()), f) ? std::string(line.data()) : "";
}

// Reaps the child and closes both streams, so call it once, after the last read. A death by signal
// is told as a shell does: SIGKILL, 9, gives 137, which can't be taken for one of the program's
// own statuses.
int Finish(Running& r) {
  int status = 0;
  waitpid(r.pid, &status, 0);
  std::fclose(r.out);
  std::fclose(r.err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ProgramTest, OptionsAndTheirExitStatuses) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string outStart;
    std::string errStart;
  };
  const std::vector<Case> cases = {
      {{"--version"}, 0, "dovra-edit 1.0\n", ""},
      {{"--help"}, 0, "Usage: dovra-edit [options] [FOLDER]\n", ""},
      {{"--no-such-option"}, 2, "", "dovra-edit: unknown option --no-such-option\n"},
      {{"--port", "70000"}, 2, "", "dovra-edit: --port takes a port number"},
      {{"--port"}, 2, "", "dovra-edit: --port needs a value\n"},
      {{"a", "b"}, 2, "", "dovra-edit: one show folder at most\n"},
      {{"--no-browser", "/no/such/folder"}, 1, "", "dovra-edit: /no/such/folder: no such folder\n"},
  };
  // Each case must make the program end by itself, since nothing here signals it. Only the
  // expected start of each stream is compared, so the rest of the usage text may change freely.
  for (const Case& c : cases) {
    Running r = Launch(c.arguments);
    std::string out = ReadAll(r.out), err = ReadAll(r.err);
    EXPECT_EQ(Finish(r), c.status) << c.arguments[0];
    EXPECT_EQ(out.substr(0, c.outStart.size()), c.outStart) << out;
    EXPECT_EQ(err.substr(0, c.errStart.size()), c.errStart) << err;
  }
}

// The line "dovra-edit: editing FOLDER at http://127.0.0.1:PORT/?token=TOKEN", its TOKEN 64
// lower-case hex digits, taken apart.
struct Address {
  bool read = false;
  std::string folder, token;
  int port = 0;
};

Address ReadAddress(const std::string& line) {
  Address a;
  const std::string start = "dovra-edit: editing ", host = " at http://127.0.0.1:";
  // Searching from the end finds the address even if the folder's own name holds the same words.
  // When the host is missing, the second search starts past the end and fails too.
  const std::size_t at = line.rfind(host), query = line.find("/?token=", at);
  if (line.rfind(start, 0) != 0 || at == std::string::npos || query == std::string::npos ||
      line.empty() || line.back() != '\n') {
    return a;
  }
  a.folder = line.substr(start.size(), at - start.size());
  const std::string port = line.substr(at + host.size(), query - at - host.size());
  // The 8 is the length of "/?token=", and the 1 leaves out the newline checked for above.
  a.token = line.substr(query + 8, line.size() - 1 - query - 8);
  // Digits only, and five at most, keep std::stoi from throwing on a malformed line.
  const bool digits = !port.empty() && port.size() <= 5 &&
                      port.find_first_not_of("0123456789") == std::string::npos;
  const bool hex =
      a.token.size() == 64 && a.token.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (!digits || !hex) return a;
  a.port = std::stoi(port);
  // Set last, so a caller must test it before using the port; the folder and token may already be
  // filled in when it is false.
  a.read = true;
  return a;
}

TEST(ProgramTest, PrintsTheAddressServesItAndEndsCleanlyOnEitherSignal) {
  ScratchDir folder;
  folder.Write("a.bmp", PagePicture());
  folder.Write("dovra.ini", "page 0 a.bmp 0 0\n");
  for (int signal : {SIGINT, SIGTERM}) {
    Running r = Launch({"--no-browser", folder.path()});
    const std::string line = ReadLine(r.out);
    const Address address = ReadAddress(line);
    ASSERT_TRUE(address.read) << line;
    EXPECT_EQ(address.folder, folder.path());
    httplib::Client client("127.0.0.1", address.port);
    auto page = client.Get(("/?token=" + address.token).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(client.Get("/api/show")->status, 403);
    kill(r.pid, signal);
    // A status of 0 shows that the program caught the signal and left by itself: killed by it,
    // SIGINT would give 130 and SIGTERM 143.
    EXPECT_EQ(Finish(r), 0) << "signal " << signal;
  }
}

// A second editor on a port in use would share it and take some of the first one's requests.
TEST(ProgramTest, APortInUseIsRefusedNotShared) {
  ScratchDir folder;
  folder.Write("a.bmp", PagePicture());
  folder.Write("dovra.ini", "page 0 a.bmp 0 0\n");
  Running first = Launch({"--no-browser", folder.path()});
  const Address address = ReadAddress(ReadLine(first.out));
  ASSERT_TRUE(address.read);
  const std::string port = std::to_string(address.port);
  Running second = Launch({"--no-browser", "--port", port, folder.path()});
  // An editor let in beside the first prints its address; it is stopped, and fails the test.
  const std::string out = ReadLine(second.out);
  if (!out.empty()) kill(second.pid, SIGTERM);
  // Reaches the end in both outcomes: a refused editor exits by itself, and one let in has just
  // been signalled.
  const std::string err = ReadAll(second.err);
  EXPECT_EQ(Finish(second), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "dovra-edit: can't listen on 127.0.0.1:" + port + "\n");
  httplib::Client client("127.0.0.1", address.port);
  // The first editor must go on answering with its own token after the second has tried its port.
  for (int i = 0; i < 4; ++i) {
    auto page = client.Get(("/?token=" + address.token).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
  }
  kill(first.pid, SIGTERM);
  EXPECT_EQ(Finish(first), 0);
}

// The libraries the running program has loaded, as the kernel lists its mappings.
std::string Mapped(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProgramTest, LoadsTheImporterAtTheFirstImportAndNotBefore) {
  ScratchDir folder;
  folder.Write("a.bmp", PagePicture());
  folder.Write("dovra.ini", "page 0 a.bmp 0 0\n");
  Running r = Launch({"--no-browser", folder.path()});
  // A failed assertion ends the program too.
  std::unique_ptr<Running, void (*)(Running*)> ending(&r, [](Running* running) {
    kill(running->pid, SIGKILL);
    Finish(*running);
  });
  const std::string line = ReadLine(r.out);
  const Address address = ReadAddress(line);
  ASSERT_TRUE(address.read) << line;
  httplib::Client client("127.0.0.1", address.port);
  client.set_default_headers({{"X-Dovra-Token", address.token}});
  client.set_read_timeout(30, 0);
  ASSERT_EQ(client.Get("/api/show")->status, 200);
  std::string before = Mapped(r.pid);
  // The C library is sure to be mapped, so finding it proves the list was read; an empty list
  // would pass the two checks that follow.
  EXPECT_NE(before.find("libc.so"), std::string::npos) << "the mappings were not read";
  EXPECT_EQ(before.find("libvips"), std::string::npos);
  EXPECT_EQ(before.find("dovra-edit-import.so"), std::string::npos);

  const std::string png = edit::PngBytes(engine::Surface(64, 48, 0x3070B0));
  ASSERT_FALSE(png.empty());
  auto imported = client.Post("/api/import?page=new&name=sky.png", png, "application/octet-stream");
  ASSERT_TRUE(imported);
  ASSERT_EQ(imported->status, 200) << imported->body;
  const nlohmann::json state = nlohmann::json::parse(imported->body);
  ASSERT_EQ(state["pages"].size(), 2u);
  // The name comes from the reply, not from the one sent. The bytes posted were PNG, so a file
  // starting with "BM" shows that the picture was converted.
  const std::string file = state["pages"][1]["file"];
  std::ifstream written(folder.path() + "/" + file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(written), {});
  EXPECT_EQ(bytes.substr(0, 2), "BM") << file;
  std::string after = Mapped(r.pid);
  EXPECT_NE(after.find("dovra-edit-import.so"), std::string::npos);
  EXPECT_NE(after.find("libvips"), std::string::npos);
  // From here the test ends the program itself. Left armed, the deleter would signal a process
  // already reaped and close its streams a second time.
  ending.release();
  kill(r.pid, SIGTERM);
  EXPECT_EQ(Finish(r), 0);
}

TEST(ProgramTest, ListeningOnEveryAddressWarnsThatTheTokenIsTheOnlyKey) {
  ScratchDir folder;
  Running r = Launch({"--no-browser", "--listen", "0.0.0.0", folder.path()});
  std::string line = ReadLine(r.out);
  EXPECT_NE(line.find(" at http://0.0.0.0:"), std::string::npos) << line;
  kill(r.pid, SIGTERM);
  std::string err = ReadAll(r.err);
  EXPECT_EQ(Finish(r), 0);
  EXPECT_NE(err.find("warning: listening on 0.0.0.0"), std::string::npos) << err;
  EXPECT_NE(err.find("the key in the address is then the only thing"), std::string::npos) << err;
}

TEST(HostServedTest, OnlyTheAddressServedOrAnyNumericOneWhenListeningOnAll) {
  struct Case {
    std::string host;
    std::string address;
    bool served;
  };
  // The port is compared as a number, so 08000 matches 8000, and an IPv6 host needs its brackets.
  // Listening on all addresses admits any numeric host but no name, and localhost is refused even
  // for 127.0.0.1.
  const std::vector<Case> cases = {
      {"127.0.0.1:8000", "127.0.0.1", true},
      {"127.0.0.1:8001", "127.0.0.1", false},
      {"localhost:8000", "127.0.0.1", false},
      {"[::1]:8000", "::1", true},
      {"::1:8000", "::1", false},
      {"[::1]:8000", "127.0.0.1", false},
      {"192.168.1.5:8000", "0.0.0.0", true},
      {"example.org:8000", "0.0.0.0", false},
      {"127.0.0.1:08000", "127.0.0.1", true},
      {"127.0.0.1:", "127.0.0.1", false},
      {"127.0.0.1:80a0", "127.0.0.1", false},
      {"[::1]:8000", "::", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(edit::HostServed(c.host, {c.address, 8000}), c.served) << c.host << " " << c.address;
}

}  // namespace
}  // namespace dovra::test
