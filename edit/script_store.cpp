// Saving: each file the editor writes is first made whole under a fresh hidden name in the
// folder (O_EXCL, so nothing already there is followed or reused) and then renamed into place,
// which replaces a link rather than writing through it: nothing lands outside the folder.
#include "script_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dovra::edit {
namespace {

std::string Reason(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

// Writes `bytes` under `name` by way of a temporary file; false with the reason in `error`.
bool ReplaceFile(const std::string& name, const std::string& bytes, mode_t mode,
                 std::string* error) {
  std::string temporary = "." + name + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    *error = Reason("can't make a temporary file in the show folder");
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (!ok) *error = Reason("can't write " + name);
  if (::close(fd) != 0 && ok) {
    *error = Reason("can't write " + name);
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), name.c_str()) != 0) {
    *error = Reason("can't replace " + name);
    ok = false;
  }
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

// The new name must reach the disk too, not only the file's bytes.
void SyncFolder() {
  int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

DiskScript ReadDiskScript() {
  DiskScript script;
  ScriptFile file = OpenScriptFile(OF_READ);
  script.exists = file.opened;
  if (!file.opened) return script;
  script.name = file.name;
  script.bytes = std::move(file.bytes);
  script.bytesEnd = file.bytesEnd;
  return script;
}

SaveOutcome WriteScriptFile(const DiskScript& expected, const std::string& text, bool overwrite) {
  SaveOutcome outcome;
  DiskScript now = ReadDiskScript();
  if (!overwrite && !(now == expected)) {
    outcome.status = SaveStatus::kConflict;
    outcome.error = !now.exists       ? now.name + " was removed since it was read"
                    : !expected.exists ? now.name + " was made since the editor started"
                                       : now.name + " was changed since it was read";
    outcome.saved = now;
    return outcome;
  }
  std::string name = now.exists ? now.name : expected.name;
  mode_t mode = NewFileMode();
  struct stat info;
  if (now.exists && ::stat(name.c_str(), &info) == 0) mode = info.st_mode & 07777;
  if (now.exists && now.bytesEnd != SCRIPT_END_OF_FILE && now.bytesEnd != SCRIPT_END_CTRL_Z) {
    outcome.error = name + " can't be read whole, so it is not replaced";
    return outcome;
  }
  if (now.exists && !ReplaceFile(name + "~", now.bytes, mode, &outcome.error)) return outcome;
  if (!ReplaceFile(name, text, mode, &outcome.error)) return outcome;
  SyncFolder();
  outcome.status = SaveStatus::kSaved;
  outcome.saved = ReadDiskScript();
  return outcome;
}

}  // namespace dovra::edit
