// The show being edited: the page table as the player would read it, with each change kept as
// a command that holds both sides of every page it touched, so that any change can be taken
// back and made again.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "script/page_record.h"

namespace dovra::edit {

using PageTable = std::array<Page, PAGE_COUNT>;

// One page's whole state in the document.
struct PageState {
  int number = 0;
  Page record = {};
  bool listed = false;  // shown in the editor though it has no picture yet (a page being made)
};

struct Change {
  std::string label;  // what the author did, as the Undo and Redo buttons say it
  std::vector<PageState> before;
  std::vector<PageState> after;
};

class ShowDocument {
 public:
  // At least this many changes can be taken back.
  static constexpr std::size_t kUndoSteps = 1000;

  explicit ShowDocument(const PageTable& pages = {});

  const PageTable& pages() const { return pages_; }
  const Page& page(int n) const { return pages_[std::size_t(n)]; }
  // A page the editor shows: defined, or being made.
  bool Listed(int n) const;
  PageState State(int n) const;
  // Every change, taken back and made again, moves the version on.
  long version() const { return version_; }

  // Makes `after` true and keeps the change for Undo; `before` is taken from the document.
  void Apply(const std::string& label, const std::vector<PageState>& after);
  bool Undo();
  bool Redo();
  // Makes the document as it now is the one editing starts from, with nothing to take back.
  void ForgetChanges();
  const Change* NextUndo() const { return undo_.empty() ? nullptr : &undo_.back(); }
  const Change* NextRedo() const { return redo_.empty() ? nullptr : &redo_.back(); }

 private:
  void Set(const std::vector<PageState>& states);

  PageTable pages_;
  std::array<bool, PAGE_COUNT> listed_{};
  std::deque<Change> undo_;
  std::vector<Change> redo_;
  long version_ = 0;
};

// A slot that holds nothing at all: the script's "0 0 0 0 0".
bool EmptySlot(const Hotspot& spot);

}  // namespace dovra::edit
