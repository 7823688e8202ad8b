// The show's map as a Graphviz graph: building it from the show's facts.
#pragma once

// The platform's TRUE and FALSE come first; Graphviz defines them only where they are missing.
#include "show_facts.h"

#include <graphviz/cgraph.h>

#include <string>

namespace dovra::check {

// Builds the map's graph; each page's thumbnail is written into `pictureFolder` and named in
// its node.
Agraph_t* BuildMapGraph(const ShowFacts& facts, const std::string& pictureFolder);

}  // namespace dovra::check
