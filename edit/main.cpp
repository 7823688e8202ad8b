// dovra-edit: makes a show by drawing it in the browser. It serves the editor's page from this
// machine to the browser, on the loopback address by default, behind a random key that only
// the printed address carries, and runs until interrupted.
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "editor.h"
#include "engine/font.h"
#include "import_module.h"
#include "options.h"
#include "server.h"
#include "token.h"

extern char** environ;

namespace {

using namespace dovra::edit;

bool Loopback(const std::string& address) {
  in_addr v4;
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return address == "::1";
}

// xdg-open from an argument vector, never through a shell, so nothing in the address is ever
// read as a command; it is waited for in the background.
void OpenBrowser(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t child;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "dovra-edit: can't run xdg-open; open the address yourself\n");
    return;
  }
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

// Ctrl+C and SIGTERM end the serving from a thread of their own, so the program ends cleanly.
void StopOnSignal(EditorServer* server, const sigset_t& signals) {
  std::thread([server, signals] {
    int signal = 0;
    sigwait(&signals, &signal);
    server->Stop();
  }).detach();
}

int Run(const Options& o, const sigset_t& signals) {
  std::error_code error;
  if (!std::filesystem::is_directory(o.folder, error) || ::chdir(o.folder.c_str()) != 0) {
    std::fprintf(stderr, "dovra-edit: %s: no such folder\n", o.folder.c_str());
    return kExitFailed;
  }
  std::string folder = std::filesystem::current_path(error).string();
  // The font serves thumbnails' labels and the try-out's read-out; pages paint without it.
  std::string message;
  dovra::engine::LoadSystemFont(&message);
  std::string token = NewToken();
  if (token.empty()) {
    std::fprintf(stderr, "dovra-edit: the kernel gave no random bytes for the key\n");
    return kExitFailed;
  }
  Editor editor(folder, ImportThroughModule);
  EditorServer server(&editor, token);
  if (!server.Bind(o.listen, o.port, &message)) {
    std::fprintf(stderr, "dovra-edit: %s\n", message.c_str());
    return kExitFailed;
  }
  if (!Loopback(o.listen)) {
    std::fprintf(stderr,
                 "dovra-edit: warning: listening on %s, which other machines may reach: the key "
                 "in the address is then the only thing that keeps them out\n",
                 o.listen.c_str());
  }
  std::printf("dovra-edit: editing %s at %s\n", folder.c_str(), server.Url().c_str());
  std::fflush(stdout);
  if (o.browser) OpenBrowser(server.Url());
  StopOnSignal(&server, signals);
  // The show is checked and its pictures painted while the browser opens the page, rather
  // than before the address is given.
  std::thread warm([&editor] { editor.Warm(); });
  bool served = server.Run();
  warm.join();
  return served ? kExitDone : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string out, err;
  int status = ParseOptions(argc, argv, &o, &out, &err);
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  if (status >= 0) return status;
  // Blocked before any thread starts, so that every thread leaves them to the waiting one.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  return Run(o, signals);
}
