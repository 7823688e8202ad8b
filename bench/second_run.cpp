#include "bench/second_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

extern char** environ;

namespace dovra::bench {
namespace {

constexpr char kMediansFd[] = "DOVRA_BENCH_MEDIANS_FD";
constexpr char kNoRepMovsb[] = "glibc.cpu.x86_rep_movsb_threshold=4294967295";

// This process's environment for the second one: rep movsb off, and where to send medians.
std::vector<std::string> SecondEnvironment(int fd) {
  std::vector<std::string> env;
  std::string tunables = kNoRepMovsb;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    if (entry.rfind("GLIBC_TUNABLES=", 0) == 0)
      tunables = entry.substr(std::strlen("GLIBC_TUNABLES=")) + ":" + kNoRepMovsb;
    else if (entry.rfind(std::string(kMediansFd) + "=", 0) != 0)
      env.push_back(entry);
  }
  env.push_back("GLIBC_TUNABLES=" + tunables);
  env.push_back(std::string(kMediansFd) + "=" + std::to_string(fd));
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// "label\n" then "name value" lines, as SendMedians writes them.
std::map<std::string, double> ParseMedians(const std::string& text, std::string* label) {
  std::map<std::string, double> medians;
  std::istringstream in(text);
  std::getline(in, *label);
  std::string name;
  double value;
  while (in >> name >> value) medians[name] = value;
  return medians;
}

}  // namespace

bool IsSecondRun() {
  return std::getenv(kMediansFd) != nullptr;
}

bool StrategyFixedByCaller() {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables != nullptr && std::strstr(tunables, "x86_rep_movsb_threshold") != nullptr;
}

std::map<std::string, double> RunWithoutRepMovsb(char** argv, bool console, std::string* label) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  // The write end is the second process's: a copy of it without close-on-exec.
  int childEnd = ::fcntl(fds[1], F_DUPFD, 3);
  ::close(fds[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!console) posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  std::vector<std::string> env = SecondEnvironment(childEnd);
  std::vector<char*> envp = Pointers(env);
  pid_t pid = -1;
  int spawned = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(childEnd);

  std::string text;
  char chunk[4096];
  ssize_t n;
  while (spawned == 0 && (n = ::read(fds[0], chunk, sizeof chunk)) != 0) {
    if (n > 0) text.append(chunk, std::size_t(n));
    else if (errno != EINTR) break;
  }
  ::close(fds[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return {};
  return ParseMedians(text, label);
}

void SendMedians(const std::map<std::string, double>& medians, const std::string& label) {
  int fd = std::atoi(std::getenv(kMediansFd));
  std::ostringstream out;
  out << label << "\n";
  out.precision(17);
  for (const auto& [name, value] : medians) out << name << " " << value << "\n";
  std::string text = out.str();
  for (std::size_t done = 0; done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  ::close(fd);
}

}  // namespace dovra::bench
