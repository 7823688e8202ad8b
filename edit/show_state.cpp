// Writing the state: pages in number order with their hotspots in the order the player tries
// them, each finding where it points, and the keys that tell the page when a picture changed.
#include "show_state.h"

#include "hotspots.h"

namespace dovra::edit {
namespace {

using nlohmann::json;

json HotspotJson(const Page& page, int k) {
  const Hotspot& s = page.hotspots[k];
  RECT r = HotspotRegion(&s);
  json region = nullptr;
  if (r.right > r.left) region = {r.left, r.top, r.right, r.bottom};
  return {{"slot", k + 1},
          {"left", s.left},
          {"top", s.top},
          {"right", s.right},
          {"bottom", s.bottom},
          {"target", s.target},
          {"live", k < check::ListLength(page)},
          {"hittable", check::Hittable(page, k)},
          {"region", region}};
}

// A short key that changes whenever the page's record does, for the thumbnail's address.
std::string RecordKey(const Page& page) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&page);
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < sizeof page; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// The line as the author wrote it, without its line end.
std::string LineText(const check::LineRecord& line) {
  std::string text = line.text.substr(0, line.text.find('\n'));
  return text;
}

const char* Worse(const char* a, check::Level level) {
  auto rank = [](const std::string& l) { return l == "error" ? 3 : l == "warning" ? 2 : l == "note" ? 1 : 0; };
  const char* b = check::LevelName(level);
  return rank(b) > rank(a) ? b : a;
}

json PageJson(const StateParts& p, int n) {
  const Page& page = p.document.page(n);
  const check::ShowFacts& facts = *p.checked.facts;
  const check::PictureFacts& picture = facts.pictures[std::size_t(n)];
  const check::LineRecord* line = facts.pageLine[std::size_t(n)];
  json hotspots = json::array();
  for (int k = 0; k < HOTSPOT_COUNT; ++k) {
    if (!EmptySlot(page.hotspots[k])) hotspots.push_back(HotspotJson(page, k));
  }
  int count = 0;
  const char* worst = "";
  for (const PlacedFinding& f : p.checked.placed) {
    if (f.page != n) continue;
    ++count;
    worst = Worse(worst, f.finding.level);
  }
  long serial = p.memory.SerialOf(page);
  return {{"number", n},
          {"file", page.file},
          {"x", page.x},
          {"y", page.y},
          {"defined", PageRecordDefined(&page) != FALSE},
          {"line", line ? line->line : 0},
          {"lineText", line ? LineText(*line) : ""},
          {"picture",
           {{"found", picture.found},
            {"painted", picture.painted != nullptr},
            {"width", picture.width},
            {"height", std::abs(picture.height)}}},
          {"image", std::to_string(serial)},
          {"thumb", std::to_string(serial) + "-" + RecordKey(page)},
          {"hotspots", hotspots},
          {"findings", count},
          {"worst", worst}};
}

}  // namespace

json FindingsJson(const std::vector<PlacedFinding>& placed) {
  json list = json::array();
  for (const PlacedFinding& f : placed) {
    list.push_back({{"line", f.finding.line},
                    {"column", f.finding.column},
                    {"level", check::LevelName(f.finding.level)},
                    {"kind", std::string(check::KindName(f.finding.kind))},
                    {"text", check::FormatFinding(f.finding)},
                    {"page", f.page >= 0 ? json(f.page) : json(nullptr)},
                    {"slot", f.slot > 0 ? json(f.slot) : json(nullptr)}});
  }
  return list;
}

json StateJson(const StateParts& p) {
  json pages = json::array();
  for (int n = 0; n < PAGE_COUNT; ++n) {
    if (p.document.Listed(n)) pages.push_back(PageJson(p, n));
  }
  const Change* undo = p.document.NextUndo();
  const Change* redo = p.document.NextRedo();
  return {{"folder", p.folder},
          {"script", p.script},
          {"version", p.document.version()},
          {"dirty", p.dirty},
          {"undo", undo ? json(undo->label) : json(nullptr)},
          {"redo", redo ? json(redo->label) : json(nullptr)},
          {"pages", pages},
          {"pictures", p.pictures},
          {"findings", FindingsJson(p.checked.placed)},
          {"summary", check::Summary(p.checked.findings)}};
}

}  // namespace dovra::edit
