// The kernel's table of open files: file handles stand for the OS's descriptors.
//
// Handles are numbered from 5 up, as DOS numbered them after its five standard handles,
// and a closed handle's number is not given out again until the numbers wrap, so a stale
// handle fails instead of reading someone else's file.
#pragma once

#include "kernel/opened_file.h"
#include "win16.h"

namespace dovra::kernel {

// Gives an open descriptor a file handle; HFILE_ERROR when no number is free.
HFILE AddOpenFile(int fd);
// The descriptor behind an open file handle, or -1.
int FileDescriptor(HFILE file);
// The open file behind a handle, or nullptr.
OpenedFile* FindOpenFile(HFILE file);
// Forgets the handle and gives back its descriptor, or -1 when the handle isn't open.
int RemoveOpenFile(HFILE file);
// Every open file gives up the bytes it put ahead into [begin, end), which is about to be
// written.
void ForgetBytesPlacedWithin(const char* begin, const char* end);

}  // namespace dovra::kernel
