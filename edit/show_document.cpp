// The document's changes and their undoing.
#include "show_document.h"

namespace dovra::edit {

ShowDocument::ShowDocument(const PageTable& pages) : pages_(pages) {}

bool ShowDocument::Listed(int n) const {
  if (n < 0 || n >= PAGE_COUNT) return false;
  return PageRecordDefined(&pages_[std::size_t(n)]) || listed_[std::size_t(n)];
}

PageState ShowDocument::State(int n) const {
  return {n, pages_[std::size_t(n)], listed_[std::size_t(n)]};
}

void ShowDocument::Set(const std::vector<PageState>& states) {
  for (const PageState& s : states) {
    pages_[std::size_t(s.number)] = s.record;
    listed_[std::size_t(s.number)] = s.listed;
  }
  ++version_;
}

void ShowDocument::Apply(const std::string& label, const std::vector<PageState>& after) {
  Change change{label, {}, after};
  for (const PageState& s : after) change.before.push_back(State(s.number));
  Set(after);
  undo_.push_back(std::move(change));
  if (undo_.size() > kUndoSteps) undo_.pop_front();
  redo_.clear();
}

void ShowDocument::ForgetChanges() {
  undo_.clear();
  redo_.clear();
}

bool ShowDocument::Undo() {
  if (undo_.empty()) return false;
  Change change = std::move(undo_.back());
  undo_.pop_back();
  Set(change.before);
  redo_.push_back(std::move(change));
  return true;
}

bool ShowDocument::Redo() {
  if (redo_.empty()) return false;
  Change change = std::move(redo_.back());
  redo_.pop_back();
  Set(change.after);
  undo_.push_back(std::move(change));
  return true;
}

bool EmptySlot(const Hotspot& s) {
  return s.left == 0 && s.top == 0 && s.right == 0 && s.bottom == 0 && s.target == 0;
}

}  // namespace dovra::edit
