#include "kernel/file_table.h"

#include <climits>
#include <map>
#include <new>

namespace dovra::kernel {
namespace {

constexpr HFILE kFirstHandle = 5;

struct FileTable {
  std::map<HFILE, OpenedFile> files;
  HFILE next = kFirstHandle;
};

FileTable& Table() {
  static FileTable table;
  return table;
}

// The next number not in use, starting where the last search stopped.
HFILE NextFreeHandle(FileTable& table) {
  for (long tries = 0; tries < long(INT_MAX) - kFirstHandle; ++tries) {
    HFILE candidate = table.next;
    table.next = candidate == INT_MAX ? kFirstHandle : candidate + 1;
    if (!table.files.contains(candidate)) return candidate;
  }
  return HFILE_ERROR;
}

}  // namespace

HFILE AddOpenFile(int fd) {
  FileTable& table = Table();
  HFILE handle = NextFreeHandle(table);
  if (handle == HFILE_ERROR) return HFILE_ERROR;
  try {
    table.files.try_emplace(handle, fd);
  } catch (const std::bad_alloc&) {
    return HFILE_ERROR;
  }
  return handle;
}

int FileDescriptor(HFILE file) {
  const OpenedFile* opened = FindOpenFile(file);
  return opened == nullptr ? -1 : opened->fd();
}

OpenedFile* FindOpenFile(HFILE file) {
  FileTable& table = Table();
  auto it = table.files.find(file);
  return it == table.files.end() ? nullptr : &it->second;
}

int RemoveOpenFile(HFILE file) {
  FileTable& table = Table();
  auto it = table.files.find(file);
  if (it == table.files.end()) return -1;
  int fd = it->second.fd();
  table.files.erase(it);
  return fd;
}

void ForgetBytesPlacedWithin(const char* begin, const char* end) {
  for (auto& [handle, file] : Table().files) file.ForgetPlacedBytesWithin(begin, end);
}

}  // namespace dovra::kernel
