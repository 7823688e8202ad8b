// The editor's page, built into the program: its HTML, style and script modules by name.
#pragma once

#include <cstddef>
#include <string>

namespace dovra::edit {

struct WebAsset {
  const char* name;  // the file's name in edit/web
  const char* type;  // its Content-Type
  const unsigned char* bytes;
  std::size_t size;
};

// The table ends with an entry whose name is null.
extern const WebAsset kWebAssets[];

// The asset called `name`, or null.
const WebAsset* FindWebAsset(const std::string& name);

}  // namespace dovra::edit
