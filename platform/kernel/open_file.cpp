// OpenFile: opening a show's files for reading (and its script for update).
//
// Shows were made on disks whose names ignore case, and the script keeps names in lower case
// while a folder copied from such a disk may hold MENU.BMP; regular_file.cpp finds such names.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/file_table.h"
#include "kernel/regular_file.h"
#include "win16.h"

namespace {

// DOS error codes, as nErrCode reports them.
constexpr WORD kFileNotFound = 2;
constexpr WORD kPathNotFound = 3;
constexpr WORD kTooManyOpenFiles = 4;
constexpr WORD kAccessDenied = 5;

WORD DosError(int error) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    default:
      return kAccessDenied;
  }
}

void FillOpenInfo(OFSTRUCT* info, const std::string& path, WORD error) {
  if (info == nullptr) return;
  std::memset(info, 0, sizeof *info);
  info->cBytes = BYTE(sizeof *info);
  info->fFixedDisk = 1;
  info->nErrCode = error;
  std::size_t length = std::min(path.size(), sizeof info->szPathName - 1);
  std::memcpy(info->szPathName, path.data(), length);
}

}  // namespace

HFILE OpenFile(LPCSTR lpFileName, OFSTRUCT* lpReOpenBuff, UINT uStyle) {
  std::string name = lpFileName == nullptr ? "" : lpFileName;
  if (name.empty()) {
    FillOpenInfo(lpReOpenBuff, name, kFileNotFound);
    return HFILE_ERROR;
  }
  // The show writes no file, but it opens its script for update, as it always has, so that
  // a script that can't be written counts as missing; there is no call to write with.
  if (uStyle != OF_READ && uStyle != OF_READWRITE) {
    FillOpenInfo(lpReOpenBuff, name, kAccessDenied);
    return HFILE_ERROR;
  }
  std::string opened;
  int fd = dovra::kernel::OpenRegularIgnoringCase(name, uStyle == OF_READWRITE ? O_RDWR : O_RDONLY, &opened);
  if (fd < 0) {
    FillOpenInfo(lpReOpenBuff, name, DosError(errno));
    return HFILE_ERROR;
  }
  HFILE file = dovra::kernel::AddOpenFile(fd);
  if (file == HFILE_ERROR) {
    ::close(fd);
    FillOpenInfo(lpReOpenBuff, name, kTooManyOpenFiles);
    return HFILE_ERROR;
  }
  FillOpenInfo(lpReOpenBuff, opened, 0);
  return file;
}
