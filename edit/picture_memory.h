// The pictures the checker learns about, remembered while their files stay the same: reading,
// measuring and painting fifty pictures anew after every edit would take the best part of a
// second, and an edit of a hotspot changes none of them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>

#include "show_facts.h"

namespace dovra::edit {

class PictureMemory {
 public:
  // Fills in the facts of `page`'s picture at its place as check::GatherPictureFacts does,
  // from memory when the file found under its name is the one painted before.
  void Gather(const Page& page, check::PictureFacts* facts);
  // A picture gatherer for check::CheckShow that asks this memory.
  check::PictureGatherer Gatherer();
  // A number that changes whenever the paint of `page` may have: a new picture file, a new
  // place; 0 for a page not gathered.
  long SerialOf(const Page& page) const;

 private:
  // What tells one file from another: where it was found and what the kernel says of it.
  struct Stamp {
    bool found = false;
    std::string opened;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    Stamp stamp;
    check::PictureFacts facts;
    long used = 0;
    long serial = 0;
  };
  static Stamp StampOf(const std::string& name);
  void Forget();

  std::map<std::string, Entry> entries_;
  long clock_ = 0;
  long serials_ = 0;
};

}  // namespace dovra::edit
