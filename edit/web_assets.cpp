// Finding the page's files in the table that the build wrote.
#include "web_assets.h"

namespace dovra::edit {

const WebAsset* FindWebAsset(const std::string& name) {
  for (const WebAsset* a = kWebAssets; a->name != nullptr; ++a) {
    if (name == a->name) return a;
  }
  return nullptr;
}

}  // namespace dovra::edit
