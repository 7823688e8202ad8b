// Reading, measuring and closing files opened by OpenFile.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "kernel/file_table.h"
#include "win16.h"

namespace {

constexpr UINT kReadError = UINT(-1);

}  // namespace

// Reads until the count is met or the file ends: the OS may hand back less than asked
// for at any time, and callers take a short count to mean the end of the file. How each
// piece is read is the open file's business (opened_file.h).
UINT _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes) {
  dovra::kernel::OpenedFile* file = dovra::kernel::FindOpenFile(hFile);
  // A full read of (UINT)-1 bytes could not be told from an error, so it is refused.
  if (file == nullptr || uBytes == kReadError || (lpBuffer == nullptr && uBytes != 0))
    return kReadError;
  auto* buffer = static_cast<char*>(lpBuffer);
  UINT done = 0;
  while (done < uBytes) {
    long n = file->Read(buffer + done, uBytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kReadError;
    if (n == 0) break;
    done += UINT(n);
  }
  return done;
}

HFILE _lclose(HFILE hFile) {
  int fd = dovra::kernel::RemoveOpenFile(hFile);
  if (fd < 0) return HFILE_ERROR;
  // Linux releases the descriptor even when close() reports an error, so there is
  // nothing to retry; a failed close of a file opened for reading loses no data.
  ::close(fd);
  return 0;
}

LONG _filelength(HFILE hFile) {
  int fd = dovra::kernel::FileDescriptor(hFile);
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0) return -1;
  if (info.st_size < 0 || info.st_size > INT32_MAX) return -1;
  return LONG(info.st_size);
}
