// What goes wrong with a page's hotspots: dead slots after the end of the list, inverted
// rectangles, rectangles outside the window or off the picture, hotspots covered or
// overlapped by earlier ones, and targets the player can't show.
#include "bitmap/dib_header.h"
#include "hotspots.h"
#include "show_findings.h"
#include "show_graph.h"

namespace dovra::check {
namespace {

std::string Slot(int k) {
  return "hotspot " + std::to_string(k + 1);
}

std::string Span(const engine::Rect& r) {
  return "x " + std::to_string(r.left) + "-" + std::to_string(r.right - 1) + ", y " +
         std::to_string(r.top) + "-" + std::to_string(r.bottom - 1);
}

void AddDeadSlots(const ShowFacts& facts, int n, Findings* f) {
  const Page& page = facts.pages[n];
  int end = ListLength(page);
  for (int k = end + 1; k < HOTSPOT_COUNT; ++k) {
    if (EndsHotspotList(&page.hotspots[k])) continue;
    Place at = PlaceOf(facts, n, HotspotWord(k, HOTSPOT_LEFT));
    f->Add(at.line, at.column, Kind::kDeadHotspot,
           Slot(k) + " is never tried: " + Slot(end) +
               " has left equal to right, which ends the list; remove that slot");
  }
}

void AddTarget(const ShowFacts& facts, int n, int k, bool quitExists, Findings* f) {
  short t = facts.pages[n].hotspots[k].target;
  Place at = PlaceOf(facts, n, HotspotWord(k, HOTSPOT_TARGET));
  std::string target = std::to_string(t);
  if (t == QUIT_PAGE) return;
  if (t < 0) {
    f->Add(at.line, at.column, Kind::kTitleTarget,
           Slot(k) +
               " leads back to the title, which reads the script again and starts at "
               "page 0");
  } else if (t < PAGE_COUNT && !Defined(facts, t)) {
    f->Add(at.line, at.column, Kind::kUndefinedTarget,
           Slot(k) + " leads to page " + target +
               ", which is not defined: the visitor gets \"OpenFile() failed!\"");
  } else if (t >= PAGE_COUNT && quitExists && (t == 100 || t == 10000)) {
    f->Add(at.line, at.column, Kind::kQuitTypo,
           Slot(k) + " leads to " + target +
               ", likely a typo for 1000 (quit), as other "
               "hotspots have: the visitor gets \"OpenFile() failed!\"");
  } else if (t >= PAGE_COUNT) {
    f->Add(at.line, at.column, Kind::kTargetRange,
           Slot(k) + " leads to " + target +
               ", neither a page (0-49) nor 1000 (quit): the "
               "visitor gets \"OpenFile() failed!\"");
  }
}

// A slot in the list that can't be hit, or only partly: says why.
bool AddShape(const ShowFacts& facts, int n, int k, Findings* f) {
  const Hotspot& s = facts.pages[n].hotspots[k];
  Place at = PlaceOf(facts, n, HotspotWord(k, HOTSPOT_LEFT));
  engine::Rect r = HitRegion(s);
  if (r.empty()) {
    f->Add(at.line, at.column, Kind::kInvertedHotspot,
           Slot(k) + " is inverted (" + (s.left > s.right ? "left > right" : "top >= bottom") +
               "): it is never hit; write left, top, right, bottom");
    return false;
  }
  engine::Rect inside = engine::Intersect(r, kWindow);
  if (inside.empty()) {
    f->Add(at.line, at.column, Kind::kHotspotOutside,
           Slot(k) + " (" + Span(r) + ") lies outside the 640 x 480 window: it is never hit");
    return false;
  }
  if (inside.width() != r.width() || inside.height() != r.height()) {
    f->Add(at.line, at.column, Kind::kHotspotCut,
           Slot(k) + " (" + Span(r) + ") reaches beyond the 640 x 480 window");
  }
  return true;
}

void AddOffPicture(const ShowFacts& facts, int n, int k, Findings* f) {
  const PictureFacts& p = facts.pictures[n];
  if (p.width <= 0 || p.height == 0 || !DibHeaderSizeKnown(p.headerSize)) return;
  const Page& page = facts.pages[n];
  engine::Rect picture = {page.x, page.y, int(page.x + p.width), int(page.y + std::abs(p.height))};
  engine::Rect r = HitRegion(page.hotspots[k]);
  if (!engine::Intersect(r, picture).empty()) return;
  Place at = PlaceOf(facts, n, HotspotWord(k, HOTSPOT_LEFT));
  f->Add(at.line, at.column, Kind::kHotspotOffPicture,
         Slot(k) + " (" + Span(r) + ") lies off the page's picture (" + Span(picture) +
             "): the visitor sees nothing to tap there");
}

void AddOverlaps(const ShowFacts& facts, int n, int k, Findings* f) {
  const Page& page = facts.pages[n];
  engine::Rect r = engine::Intersect(HitRegion(page.hotspots[k]), kWindow);
  Place at = PlaceOf(facts, n, HotspotWord(k, HOTSPOT_LEFT));
  for (int j = 0; j < k; ++j) {
    engine::Rect shared = engine::Intersect(HitRegion(page.hotspots[j]), r);
    if (shared.empty()) continue;
    if (shared.width() == r.width() && shared.height() == r.height()) {
      f->Add(
          at.line, at.column, Kind::kCoveredHotspot,
          Slot(k) + " is wholly covered by " + Slot(j) + ", which is tried first: it is never hit");
      return;
    }
    f->Add(
        at.line, at.column, Kind::kOverlap,
        Slot(k) + " overlaps " + Slot(j) + " at " + Span(shared) + ": " + Slot(j) + " wins there");
  }
}

// A finger needs a target of 24 x 24 CSS pixels at least (WCAG 2.5.8); a kiosk shows the
// show larger, so the note says what a 1080p screen, 2.25 times the show, makes of it.
void AddSmall(const ShowFacts& facts, int n, int k, Findings* f) {
  constexpr int kSmallest = 24;
  constexpr double k1080p = 1080.0 / SCREEN_HEIGHT;
  engine::Rect r = engine::Intersect(HitRegion(facts.pages[n].hotspots[k]), kWindow);
  if (r.width() >= kSmallest && r.height() >= kSmallest) return;
  auto shown = [](int pixels) { return std::to_string(int(pixels * k1080p + 0.5)); };
  Place at = PlaceOf(facts, n, HotspotWord(k, HOTSPOT_LEFT));
  f->Add(at.line, at.column, Kind::kSmallHotspot,
         Slot(k) + " is " + std::to_string(r.width()) + " x " + std::to_string(r.height()) +
             " pixels, under the 24 x 24 a finger needs; on a 1080p kiosk it is " +
             shown(r.width()) + " x " + shown(r.height()) + " screen pixels");
}

}  // namespace

void AddHotspotFindings(const ShowFacts& facts, Findings* findings) {
  bool quitExists = AnyQuit(facts);
  for (int n = 0; n < PAGE_COUNT; ++n) {
    if (!Defined(facts, n)) continue;
    AddDeadSlots(facts, n, findings);
    for (int k = 0; k < ListLength(facts.pages[n]); ++k) {
      if (!AddShape(facts, n, k, findings)) continue;
      AddOffPicture(facts, n, k, findings);
      AddOverlaps(facts, n, k, findings);
      if (!Hittable(facts.pages[n], k)) continue;
      AddTarget(facts, n, k, quitExists, findings);
      AddSmall(facts, n, k, findings);
    }
  }
}

}  // namespace dovra::check
