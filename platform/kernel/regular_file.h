// Opening a show's files as the old case-blind disks found them: the exact name first, else a
// file of the same folder whose name differs only in ASCII case. Only regular files open, so a
// FIFO, a device or a folder in a file's place can neither hang nor feed the show.
#pragma once

#include <string>

namespace dovra::kernel {

// Opens `name` with open(2)'s access `flags` (O_RDONLY, O_RDWR). Gives the descriptor and the
// path opened; -1 with errno set when no regular file by that name can be so opened. When the
// exact name exists but can't be opened, no other spelling is tried.
int OpenRegularIgnoringCase(const std::string& name, int flags, std::string* opened);

}  // namespace dovra::kernel
