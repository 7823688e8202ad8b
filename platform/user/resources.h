// The program's resources (the dialog template, the icon), built into the program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dovra::user {

struct Resource {
  const char* name;  // upper case: TITLE_DIALOG, DOVRA_ICON
  const std::uint8_t* data;
  std::size_t size;
};

// Finds a resource by name, in any case; null when there is none.
const Resource* FindResource(const char* name);

}  // namespace dovra::user
