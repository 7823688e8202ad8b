// The show as a whole: pages a visitor can't reach, can't leave or can't come back from,
// whether any hotspot quits, and double taps that skip a page.
#include "hotspots.h"
#include "show_findings.h"
#include "show_graph.h"

namespace dovra::check {
namespace {

std::string PageName(int n) {
  return "page " + std::to_string(n);
}

// The pages the operator can show at all, from page 0, by hotspots and the keys together: F2
// steps back to any page before, F3 and F4 forward only onto pages the script defines.
std::array<bool, PAGE_COUNT> ShownAtAll(const ShowFacts& facts) {
  std::array<bool, PAGE_COUNT> seen{};
  std::vector<int> todo;
  const auto visit = [&](int q) {
    if (q < 0 || q >= PAGE_COUNT || seen[std::size_t(q)]) return;
    seen[std::size_t(q)] = true;
    todo.push_back(q);
  };
  visit(0);
  while (!todo.empty()) {
    const int m = todo.back();
    todo.pop_back();
    if (m > 0) visit(m - 1);
    if (Defined(facts, m + 1)) visit(m + 1);
    if (Defined(facts, m))
      for (const Link& link : LinksOf(facts, m)) visit(link.target);
  }
  return seen;
}

void AddPage(const ShowFacts& facts, int n, bool reachable, bool shown, Findings* f) {
  Place at = PlaceOf(facts, n, 1);
  if (!reachable) {
    f->Add(at.line, at.column, Kind::kUnreachable,
           PageName(n) + " can't be reached from page 0 by hotspots: " +
               (shown ? "only the operator's keys show it"
                      : "nothing shows it, since the operator's F3 and F4 stop before a page "
                        "the script leaves out"));
  }
  if (LinksOf(facts, n).empty()) {
    f->Add(at.line, at.column, Kind::kNoHotspot,
           PageName(n) + " has no hotspot a visitor can hit: only the operator's keys leave it");
  } else if (n != 0 && !LeadsBack(facts, n)) {
    f->Add(at.line, at.column, Kind::kNoWayBack,
           PageName(n) + " has no way back to page 0 or the title by hotspots");
  }
}

// A visitor's double tap lands twice on the same spot: when the page a hotspot leads to has a
// hotspot of its own there, the second tap moves on at once and the page flashes by.
void AddDoubleTaps(const ShowFacts& facts, int n, Findings* f) {
  const Page& page = facts.pages[std::size_t(n)];
  for (const Link& link : LinksOf(facts, n)) {
    int q = link.target;
    if (q == n || !Defined(facts, q)) continue;
    engine::Rect tapped = HitRegion(page.hotspots[link.slot]);
    for (const Link& next : LinksOf(facts, q)) {
      const Hotspot& spot = facts.pages[std::size_t(q)].hotspots[next.slot];
      if (engine::Intersect(HitRegion(spot), tapped).empty() || next.target == q) continue;
      Place at = PlaceOf(facts, n, HotspotWord(link.slot, HOTSPOT_LEFT));
      f->Add(at.line, at.column, Kind::kDoubleTap,
             "hotspot " + std::to_string(link.slot + 1) + " leads to " + PageName(q) +
                 ", whose hotspot " + std::to_string(next.slot + 1) +
                 " covers the same spot: a visitor's double tap skips " + PageName(q));
      break;
    }
  }
}

}  // namespace

void AddReachFindings(const ShowFacts& facts, Findings* findings) {
  if (!facts.script.opened) return;
  if (!Defined(facts, 0)) {
    findings->Add(0, 0, Kind::kNoStart,
                  "page 0 is not defined: the show starts there, and the visitor gets "
                  "\"OpenFile() failed!\"");
  }
  std::array<bool, PAGE_COUNT> reachable = ReachableFromStart(facts);
  std::array<bool, PAGE_COUNT> shown = ShownAtAll(facts);
  for (int n = 0; n < PAGE_COUNT; ++n) {
    if (!Defined(facts, n)) continue;
    AddPage(facts, n, reachable[std::size_t(n)], shown[std::size_t(n)], findings);
    AddDoubleTaps(facts, n, findings);
  }
  if (!AnyQuit(facts)) {
    findings->Add(0, 0, Kind::kNoQuit,
                  "no hotspot leads to 1000: a visitor can't end the show (a kiosk may want "
                  "that)");
  }
}

}  // namespace dovra::check
