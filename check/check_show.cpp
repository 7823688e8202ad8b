// The checker's order of work: read the show as the player does, then judge each part.
#include "check_show.h"

#include "script_findings.h"
#include "show/load_script.h"
#include "show_findings.h"

namespace dovra::check {

std::unique_ptr<ShowFacts> CheckShow(Findings* findings) {
  return CheckShow(OpenScriptFile(ScriptOpenStyle()), GatherPictureFacts, findings);
}

std::unique_ptr<ShowFacts> CheckShow(const ScriptFile& file, const PictureGatherer& gather,
                                     Findings* findings) {
  auto facts = std::make_unique<ShowFacts>();
  GatherShowFacts(facts.get(), file, gather);
  if (facts->script.opened && !facts->script.openedName.empty())
    findings->NameScript(facts->script.openedName);
  AddScriptFileFindings(facts->script, findings);
  AddScriptLineFindings(facts->script, findings);
  AddPictureFindings(*facts, findings);
  AddHotspotFindings(*facts, findings);
  AddReachFindings(*facts, findings);
  return facts;
}

}  // namespace dovra::check
