// The show as the page sees it: one JSON object that says everything the views draw, made
// afresh from the document and its check after every change, so that the page never keeps
// a truth of its own.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "picture_memory.h"
#include "show_check.h"
#include "show_document.h"

namespace dovra::edit {

struct StateParts {
  const ShowDocument& document;
  const CheckedShow& checked;
  const PictureMemory& memory;
  const std::vector<std::string>& pictures;  // the folder's
  std::string folder;                        // as the author named it
  std::string script;                        // the script's name
  bool dirty = false;                        // the document differs from the script on disk
};

nlohmann::json StateJson(const StateParts& parts);

// The findings as the page lists them: each as dovra-check prints it, with its page and slot.
nlohmann::json FindingsJson(const std::vector<PlacedFinding>& placed);

}  // namespace dovra::edit
