#include "user/resources.h"

#include "user/names.h"

#include <cstring>
#include <string>

namespace dovra::user {

// Generated at build time from the files in resources/.
extern const Resource kResources[];
extern const std::size_t kResourceCount;

const Resource* FindResource(const char* name) {
  if (!name || reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF) return nullptr;
  std::string upper = UpperCase(name);
  for (std::size_t i = 0; i < kResourceCount; ++i) {
    if (upper == kResources[i].name) return &kResources[i];
  }
  return nullptr;
}

}  // namespace dovra::user
