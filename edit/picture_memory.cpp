// The memory is keyed by picture name and place, since the paint depends on both; it keeps a
// bounded number of paints (each is the whole 640 x 480 window) and forgets the oldest first.
#include "picture_memory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/regular_file.h"

namespace dovra::edit {
namespace {

constexpr std::size_t kRemembered = 120;

std::string KeyOf(const Page& page) {
  return std::string(page.file) + "\n" + std::to_string(page.x) + "," + std::to_string(page.y);
}

}  // namespace

PictureMemory::Stamp PictureMemory::StampOf(const std::string& name) {
  Stamp stamp;
  int fd = kernel::OpenRegularIgnoringCase(name, O_RDONLY, &stamp.opened);
  if (fd < 0) return stamp;
  struct stat info;
  if (::fstat(fd, &info) == 0) {
    stamp.found = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changed = std::int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  }
  ::close(fd);
  return stamp;
}

void PictureMemory::Gather(const Page& page, check::PictureFacts* facts) {
  std::string key = KeyOf(page);
  Stamp stamp = StampOf(page.file);
  auto it = entries_.find(key);
  if (it == entries_.end() || !(it->second.stamp == stamp)) {
    Entry entry;
    entry.stamp = stamp;
    entry.serial = ++serials_;
    check::GatherPictureFacts(page, &entry.facts);
    it = entries_.insert_or_assign(key, std::move(entry)).first;
  }
  it->second.used = ++clock_;
  *facts = it->second.facts;
  Forget();
}

void PictureMemory::Forget() {
  while (entries_.size() > kRemembered) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.used < oldest->second.used) oldest = it;
    }
    entries_.erase(oldest);
  }
}

long PictureMemory::SerialOf(const Page& page) const {
  auto it = entries_.find(KeyOf(page));
  return it == entries_.end() ? 0 : it->second.serial;
}

check::PictureGatherer PictureMemory::Gatherer() {
  return [this](const Page& page, check::PictureFacts* facts) { Gather(page, facts); };
}

}  // namespace dovra::edit
