// The show's map: every page as a thumbnail, an arrow from each hotspot to where it leads,
// laid out by Graphviz. Nodes are named "page N", "title" and "quit".
#pragma once

#include <optional>
#include <string>

#include "show_facts.h"

namespace dovra::check {

enum class MapFormat { kSvg, kPng };

// The format a map's file name asks for, by its ending; none when it asks for neither.
std::optional<MapFormat> MapFormatOf(const std::string& path);

// Writes the map; false with a one-line message in `error` when it can't.
bool WriteShowMap(const ShowFacts& facts, const std::string& path, std::string* error);

}  // namespace dovra::check
