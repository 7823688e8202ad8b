// Running dovra-check as a child program and keeping what a station's log needs of its output.
#include "show_check.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace dovra::kiosk {
namespace {

constexpr const char* kChecker = "dovra-check";
// A show of 50 full pictures is checked in a second or two; a checker that takes this long
// is stuck, and the show must start.
constexpr std::chrono::seconds kLongestCheck{10};

bool IsProgram(const std::string& file) {
  struct stat info;
  return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(file.c_str(), X_OK) == 0;
}

// Starts the checker with its standard output and error into one pipe; -1 when it can't.
pid_t StartChecker(const std::string& checker, int* output, std::string* why) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    *why = std::string("no pipe: ") + std::strerror(errno);
    return -1;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, ends[1], 1);
  posix_spawn_file_actions_adddup2(&files, ends[1], 2);
  std::string name = checker, kiosk = "--kiosk";
  char* argv[] = {name.data(), kiosk.data(), nullptr};
  pid_t child = -1;
  const int failed = posix_spawn(&child, checker.c_str(), &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  ::close(ends[1]);
  if (failed != 0) {
    ::close(ends[0]);
    *why = "cannot run " + checker + ": " + std::strerror(failed);
    return -1;
  }
  *output = ends[0];
  return child;
}

// Everything the checker writes until it closes its output; false when `limit` ran out first.
bool ReadAll(int fd, std::chrono::milliseconds limit, std::string* text) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, int(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    text->append(buffer, std::size_t(got));
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// "dovra.ini:3:1: error: ..." or, for the script as a whole, "dovra.ini: error: ...".
bool IsError(const std::string& line) {
  const std::size_t place = line.find(": ");
  return place != std::string::npos && line.compare(place + 2, 7, "error: ") == 0;
}

// "1 error, 0 warnings, 2 notes".
bool IsSummary(const std::string& line) {
  return !line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) &&
         line.find(" error") != std::string::npos && line.find(" note") != std::string::npos;
}

ShowCheck Failed(std::string why) {
  ShowCheck check;
  check.outcome = ShowCheck::kFailed;
  check.failure = std::move(why);
  return check;
}

// What dovra-check wrote and how it ended, taken apart: 0 and 1 are a check (clean, or with
// errors); 2 is a check that could not run, whose first line says why.
ShowCheck Judged(int status, const std::string& output) {
  const std::vector<std::string> lines = Lines(output);
  if (!WIFEXITED(status)) {
    return Failed(std::string(kChecker) + " was ended by signal " +
                  std::to_string(WTERMSIG(status)));
  }
  const int code = WEXITSTATUS(status);
  if ((code != 0 && code != 1) || lines.empty() || !IsSummary(lines.back())) {
    std::string why = std::string(kChecker) + " ended with status " + std::to_string(code);
    if (!lines.empty()) why += ": " + lines.front();
    return Failed(why);
  }
  ShowCheck check;
  check.outcome = ShowCheck::kChecked;
  check.summary = lines.back();
  for (const std::string& line : lines) {
    if (IsError(line)) check.errors.push_back(line);
  }
  return check;
}

}  // namespace

std::string FindChecker(const std::string& program, const char* path) {
  const std::size_t slash = program.rfind('/');
  if (slash != std::string::npos) {
    const std::string beside = program.substr(0, slash + 1) + kChecker;
    if (IsProgram(beside)) return beside;
  }
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty() || folder[0] != '/') continue;
    const std::string candidate = folder + "/" + kChecker;
    if (IsProgram(candidate)) return candidate;
  }
  return "";
}

ShowCheck RunShowCheck(const std::string& checker, std::chrono::milliseconds limit) {
  if (checker.empty()) return ShowCheck{};
  int output = -1;
  std::string why;
  const pid_t child = StartChecker(checker, &output, &why);
  if (child < 0) return Failed(why);
  std::string text;
  const bool finished = ReadAll(output, limit, &text);
  ::close(output);
  if (!finished) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!finished) {
    return Failed(std::string(kChecker) + " took longer than " +
                  std::to_string(limit.count()) + " ms and was stopped");
  }
  return Judged(status, text);
}

std::vector<std::string> CheckLogLines(const ShowCheck& check) {
  switch (check.outcome) {
    case ShowCheck::kNoChecker:
      return {"check: dovra-check is not installed, so the show was not checked"};
    case ShowCheck::kFailed:
      return {"check: the show was not checked: " + check.failure};
    case ShowCheck::kChecked:
      break;
  }
  std::vector<std::string> lines;
  for (const std::string& error : check.errors) lines.push_back("check: " + error);
  lines.push_back("check: " + check.summary);
  return lines;
}

void LogShowCheck() {
  std::error_code failed;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", failed).string();
  const ShowCheck check = RunShowCheck(FindChecker(self, std::getenv("PATH")), kLongestCheck);
  for (const std::string& line : CheckLogLines(check)) {
    std::fprintf(stderr, "dovra-kiosk: %s\n", line.c_str());
  }
}

}  // namespace dovra::kiosk
