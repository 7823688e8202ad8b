// Placing findings: the line gives the page (the line read there set it), the column the word,
// and a word from the sixth on belongs to a hotspot, five words each.
#include "show_check.h"

#include "script_findings.h"

namespace dovra::edit {

PlacedFinding Place(const check::ShowFacts& facts, const check::Finding& finding) {
  PlacedFinding placed{finding, -1, 0};
  const check::LineRecord* line = nullptr;
  for (const check::LineRecord& r : facts.script.lines) {
    if (r.line == finding.line && r.column <= std::max(finding.column, 1)) line = &r;
  }
  if (line == nullptr || line->words.empty() || line->words[0] != "page") return placed;
  if (line->page < 0 || line->page >= PAGE_COUNT) return placed;
  placed.page = line->page;
  std::size_t word = 0;
  for (std::size_t i = 0; i < line->wordColumn.size(); ++i) {
    if (line->wordColumn[i] <= finding.column) word = i;
  }
  int first = HotspotWord(0, HOTSPOT_LEFT);
  if (finding.column > 0 && int(word) >= first) {
    int slot = (int(word) - first) / HOTSPOT_WORDS + 1;
    if (slot <= HOTSPOT_COUNT) placed.slot = slot;
  }
  return placed;
}

std::unique_ptr<CheckedShow> CheckScript(const std::string& name, const std::string& script,
                                         PictureMemory* memory, bool onDisk) {
  auto checked = std::make_unique<CheckedShow>();
  checked->script = script;
  ScriptFile file;
  file.opened = TRUE;
  file.name = name;
  file.bytes = script;
  checked->facts = check::CheckShow(file, memory->Gatherer(), &checked->findings);
  // Saving keeps the script's mode, so a read-only one stays a script the player can't open.
  if (onDisk) check::AddScriptAccessFindings(name, &checked->findings);
  for (const check::Finding& f : checked->findings.Sorted())
    checked->placed.push_back(Place(*checked->facts, f));
  return checked;
}

}  // namespace dovra::edit
