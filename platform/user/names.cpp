// The one upper-casing of names, so that classes and resources agree on what matches.
#include "user/names.h"

namespace dovra::user {

std::string UpperCase(const char* name) {
  std::string upper = name ? name : "";
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
  return upper;
}

}  // namespace dovra::user
