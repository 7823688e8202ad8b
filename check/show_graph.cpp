// Walking the show's pages by their hotspots, as a visitor can.
#include "show_graph.h"

#include "hotspots.h"

namespace dovra::check {
namespace {

// Pages reached from `start` (itself included); `title` is set when the title is.
std::array<bool, PAGE_COUNT> Walk(const ShowFacts& facts, int start, bool* title) {
  std::array<bool, PAGE_COUNT> seen{};
  std::vector<int> todo = {start};
  seen[std::size_t(start)] = true;
  while (!todo.empty()) {
    int page = todo.back();
    todo.pop_back();
    for (const Link& link : LinksOf(facts, page)) {
      int next = link.target < 0 ? 0 : link.target;
      if (link.target < 0 && title) *title = true;
      if (!Defined(facts, next) || seen[std::size_t(next)]) continue;
      seen[std::size_t(next)] = true;
      todo.push_back(next);
    }
  }
  return seen;
}

}  // namespace

std::vector<Link> LinksOf(const ShowFacts& facts, int page) {
  std::vector<Link> links;
  if (!Defined(facts, page)) return links;
  const Page& p = facts.pages[std::size_t(page)];
  for (int k = 0; k < HOTSPOT_COUNT; ++k) {
    if (Hittable(p, k)) links.push_back({k, p.hotspots[k].target});
  }
  return links;
}

std::array<bool, PAGE_COUNT> ReachableFromStart(const ShowFacts& facts) {
  if (!Defined(facts, 0)) return {};
  return Walk(facts, 0, nullptr);
}

bool AnyQuit(const ShowFacts& facts) {
  for (int n = 0; n < PAGE_COUNT; ++n) {
    for (const Link& link : LinksOf(facts, n)) {
      if (link.target == QUIT_PAGE) return true;
    }
  }
  return false;
}

bool LeadsBack(const ShowFacts& facts, int from) {
  bool title = false;
  std::array<bool, PAGE_COUNT> seen = Walk(facts, from, &title);
  // Page 0 counts only when reached again: `from` is marked seen before any step.
  if (title) return true;
  for (int page = 0; page < PAGE_COUNT; ++page) {
    if (!seen[std::size_t(page)]) continue;
    for (const Link& link : LinksOf(facts, page)) {
      if (link.target == 0) return true;
    }
  }
  return false;
}

}  // namespace dovra::check
