// Background colours as an author writes them: #rrggbb, or one of a few names.
#include <cctype>
#include <cstdlib>

#include "import_picture.h"
#include "page_name.h"

namespace dovra::import {
namespace {

struct NamedColour {
  const char* name;
  Colour colour;
};

// silver is the light grey of the show's window, so that a transparent picture placed on a
// page blends with what surrounds it.
constexpr NamedColour kNames[] = {
    {"white", {255, 255, 255}}, {"black", {0, 0, 0}},         {"grey", {128, 128, 128}},
    {"gray", {128, 128, 128}},  {"silver", {192, 192, 192}},
};

}  // namespace

std::optional<Colour> ParseColour(const std::string& text) {
  const std::string lowered = LowerCase(text);
  for (const NamedColour& n : kNames) {
    if (lowered == n.name) return n.colour;
  }
  if (lowered.size() != 7 || lowered[0] != '#') return std::nullopt;
  for (std::size_t i = 1; i < 7; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(lowered[i]))) return std::nullopt;
  }
  const unsigned long value = std::strtoul(lowered.c_str() + 1, nullptr, 16);
  return Colour{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

}  // namespace dovra::import
