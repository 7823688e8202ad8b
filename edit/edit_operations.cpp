// Each edit: its arguments read and checked, the pages it changes worked out, and one change
// applied. Hotspots are written by the player's own rule for what a slot holds: the pixels
// drawn, [left, right) x [top, bottom), become the slot's numbers through SetHotspotRegion.
#include "edit_operations.h"

#include <algorithm>
#include <cstring>

#include "folder_names.h"

namespace dovra::edit {
namespace {

using nlohmann::json;

struct Refused {
  std::string why;
};

int Integer(const json& op, const char* key, int low, int high) {
  auto it = op.find(key);
  if (it == op.end() || !it->is_number_integer()) throw Refused{std::string("no ") + key};
  long long v = it->get<long long>();
  if (v < low || v > high)
    throw Refused{std::string(key) + " must be " + std::to_string(low) + " to " +
                  std::to_string(high)};
  return int(v);
}

short Coordinate(const json& op, const char* key) {
  return short(Integer(op, key, -32768, 32767));
}

int PageOf(const ShowDocument& doc, const json& op) {
  int n = Integer(op, "page", 0, PAGE_COUNT - 1);
  if (!doc.Listed(n)) throw Refused{"page " + std::to_string(n) + " is not in the show"};
  return n;
}

// A hotspot's slot as the page names it, 1 to 6; the index into the record.
int SlotOf(const json& op) {
  return Integer(op, "slot", 1, HOTSPOT_COUNT) - 1;
}

// The pixels drawn: [left, right) x [top, bottom), at least one of them.
RECT DrawnRegion(const json& op) {
  auto it = op.find("region");
  if (it == op.end() || !it->is_array() || it->size() != 4) throw Refused{"no region"};
  int v[4];
  for (int i = 0; i < 4; ++i) {
    if (!(*it)[std::size_t(i)].is_number_integer()) throw Refused{"the region is not numbers"};
    long long n = (*it)[std::size_t(i)].get<long long>();
    // right - 1 is written, so right may reach 32768.
    if (n < -32768 || n > 32768) throw Refused{"the region lies beyond what a script can say"};
    v[i] = int(n);
  }
  if (v[2] <= v[0] || v[3] <= v[1]) throw Refused{"the region holds no pixel"};
  // Its right column is written as right - 1: one pixel wide, left would equal right, and
  // that ends the page's list of hotspots.
  if (v[2] - v[0] < 2) throw Refused{"a hotspot must be at least two pixels wide"};
  if (v[0] > 32767 || v[1] > 32767) throw Refused{"the region lies beyond what a script can say"};
  return RECT{v[0], v[1], v[2], v[3]};
}

short TargetOf(const json& op) {
  return Coordinate(op, "target");
}

// A new hotspot leads to the next page of the show, as most do, until the author says where.
short DefaultTarget(const ShowDocument& doc, int n) {
  for (int step = 1; step < PAGE_COUNT; ++step) {
    int next = (n + step) % PAGE_COUNT;
    if (doc.Listed(next)) return short(next);
  }
  return short(n);
}

std::string Slot(int k) {
  return "hotspot " + std::to_string(k + 1);
}
std::string PageName(int n) {
  return "page " + std::to_string(n);
}

// The first folder picture that no page shows yet; else the first; else none.
std::string PictureForNewPage(const ShowDocument& doc, const std::vector<std::string>& pictures) {
  for (const std::string& name : pictures) {
    bool used = false;
    for (const Page& p : doc.pages()) used = used || name == p.file;
    if (!used) return name;
  }
  return pictures.empty() ? "" : pictures.front();
}

PageState NewPage(const ShowDocument& doc, const std::string& picture) {
  int n = FirstFreePage(doc);
  if (n < 0) throw Refused{"the show has all 50 pages"};
  PageState s{n, {}, true};
  std::strncpy(s.record.file, picture.c_str(), PAGE_FILE_SIZE - 2);
  return s;
}

void SetFile(Page* page, const std::string& name) {
  std::memset(page->file, 0, sizeof page->file);
  std::strncpy(page->file, name.c_str(), PAGE_FILE_SIZE - 2);
}

std::string CheckedPicture(const json& op) {
  auto it = op.find("file");
  if (it == op.end() || !it->is_string()) throw Refused{"no picture named"};
  std::string name = it->get<std::string>();
  if (std::string problem = PictureNameProblem(name); !problem.empty()) throw Refused{problem};
  std::string lower = name;
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return lower;
}

EditOutcome AddHotspot(ShowDocument* doc, const json& op) {
  int n = PageOf(*doc, op);
  PageState s = doc->State(n);
  Hotspot spot = {};
  RECT region = DrawnRegion(op);
  SetHotspotRegion(&spot, &region);
  spot.target = op.contains("target") ? TargetOf(op) : DefaultTarget(*doc, n);
  int k = InsertHotspot(&s.record, spot);
  if (k < 0) throw Refused{PageName(n) + " has no room for another hotspot: a page has six"};
  doc->Apply("draw " + Slot(k) + " on " + PageName(n), {s});
  return {"", n, k + 1};
}

EditOutcome SetRegion(ShowDocument* doc, const json& op) {
  int n = PageOf(*doc, op), k = SlotOf(op);
  PageState s = doc->State(n);
  RECT region = DrawnRegion(op);
  SetHotspotRegion(&s.record.hotspots[k], &region);
  doc->Apply("move " + Slot(k) + " on " + PageName(n), {s});
  return {"", n, k + 1};
}

EditOutcome SetNumbers(ShowDocument* doc, const json& op) {
  int n = PageOf(*doc, op), k = SlotOf(op);
  PageState s = doc->State(n);
  Hotspot& spot = s.record.hotspots[k];
  spot.left = Coordinate(op, "left");
  spot.top = Coordinate(op, "top");
  spot.right = Coordinate(op, "right");
  spot.bottom = Coordinate(op, "bottom");
  doc->Apply("change " + Slot(k) + " on " + PageName(n), {s});
  return {"", n, k + 1};
}

EditOutcome SetTarget(ShowDocument* doc, const json& op,
                      const std::vector<std::string>& pictures) {
  int n = PageOf(*doc, op), k = SlotOf(op);
  PageState s = doc->State(n);
  std::vector<PageState> after;
  if (op.contains("target") && op["target"] == "new") {
    PageState made = NewPage(*doc, PictureForNewPage(*doc, pictures));
    s.record.hotspots[k].target = short(made.number);
    after.push_back(made);
  } else {
    s.record.hotspots[k].target = TargetOf(op);
  }
  after.insert(after.begin(), s);
  doc->Apply("change where " + Slot(k) + " on " + PageName(n) + " leads", after);
  return {"", n, k + 1};
}

EditOutcome DeleteHotspot(ShowDocument* doc, const json& op) {
  int n = PageOf(*doc, op), k = SlotOf(op);
  PageState s = doc->State(n);
  Hotspot* spots = s.record.hotspots;
  std::copy(spots + k + 1, spots + HOTSPOT_COUNT, spots + k);
  spots[HOTSPOT_COUNT - 1] = Hotspot{};
  doc->Apply("delete " + Slot(k) + " on " + PageName(n), {s});
  return {"", n, 0};
}

EditOutcome MoveHotspot(ShowDocument* doc, const json& op) {
  int n = PageOf(*doc, op), k = SlotOf(op);
  int to = Integer(op, "to", 1, HOTSPOT_COUNT) - 1;
  PageState s = doc->State(n);
  Hotspot* spots = s.record.hotspots;
  Hotspot moved = spots[k];
  if (to > k) std::copy(spots + k + 1, spots + to + 1, spots + k);
  if (to < k) std::copy_backward(spots + to, spots + k, spots + k + 1);
  spots[to] = moved;
  doc->Apply("try " + Slot(k) + " on " + PageName(n) + " as " + Slot(to), {s});
  return {"", n, to + 1};
}

EditOutcome SetPicture(ShowDocument* doc, const json& op) {
  int n = PageOf(*doc, op);
  std::string name = CheckedPicture(op);
  PageState s = doc->State(n);
  SetFile(&s.record, name);
  doc->Apply("show " + name + " on " + PageName(n), {s});
  return {"", n, 0};
}

EditOutcome SetPosition(ShowDocument* doc, const json& op) {
  int n = PageOf(*doc, op);
  PageState s = doc->State(n);
  s.record.x = Coordinate(op, "x");
  s.record.y = Coordinate(op, "y");
  doc->Apply("move the picture of " + PageName(n), {s});
  return {"", n, 0};
}

EditOutcome AddPage(ShowDocument* doc, const json& op, const std::vector<std::string>& pictures) {
  std::string picture = op.contains("file") ? CheckedPicture(op) : PictureForNewPage(*doc, pictures);
  PageState s = NewPage(*doc, picture);
  doc->Apply("add " + PageName(s.number), {s});
  return {"", s.number, 0};
}

EditOutcome DeletePage(ShowDocument* doc, const json& op) {
  int n = PageOf(*doc, op);
  doc->Apply("delete " + PageName(n), {PageState{n, {}, false}});
  return {"", n, 0};
}

}  // namespace

int FirstFreePage(const ShowDocument& doc) {
  for (int n = 0; n < PAGE_COUNT; ++n) {
    if (!doc.Listed(n)) return n;
  }
  return -1;
}

int InsertHotspot(Page* page, const Hotspot& spot) {
  Hotspot* spots = page->hotspots;
  int end = 0;
  while (end < HOTSPOT_COUNT && !EndsHotspotList(&spots[end])) ++end;
  if (end == HOTSPOT_COUNT) return -1;
  bool deadAfter = false;
  for (int k = end + 1; k < HOTSPOT_COUNT; ++k) deadAfter = deadAfter || !EmptySlot(spots[k]);
  // The slot that ends the list is taken when nothing follows it; otherwise the new hotspot
  // goes before it, so that what was dead stays dead.
  if (!EmptySlot(spots[end]) || deadAfter) {
    if (!EmptySlot(spots[HOTSPOT_COUNT - 1])) return -1;
    std::copy_backward(spots + end, spots + HOTSPOT_COUNT - 1, spots + HOTSPOT_COUNT);
  }
  spots[end] = spot;
  return end;
}

EditOutcome ApplyEdit(ShowDocument* doc, const json& op, const std::vector<std::string>& pictures) {
  try {
    if (!op.is_object() || !op.contains("op") || !op["op"].is_string())
      throw Refused{"no operation"};
    std::string name = op["op"];
    if (name == "add-hotspot") return AddHotspot(doc, op);
    if (name == "set-region") return SetRegion(doc, op);
    if (name == "set-numbers") return SetNumbers(doc, op);
    if (name == "set-target") return SetTarget(doc, op, pictures);
    if (name == "delete-hotspot") return DeleteHotspot(doc, op);
    if (name == "move-hotspot") return MoveHotspot(doc, op);
    if (name == "set-picture") return SetPicture(doc, op);
    if (name == "set-position") return SetPosition(doc, op);
    if (name == "add-page") return AddPage(doc, op, pictures);
    if (name == "delete-page") return DeletePage(doc, op);
    throw Refused{"no such operation: " + name};
  } catch (const Refused& r) {
    return {r.why, -1, 0};
  } catch (const nlohmann::json::exception& e) {
    return {std::string("a malformed edit: ") + e.what(), -1, 0};
  }
}

}  // namespace dovra::edit
