// Loading the importer's module: found by the program's own path, never by the library search
// path or the current folder, which is the show's.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "import_module.h"

namespace dovra::edit {
namespace {

struct Loaded {
  ImportModuleEntry entry = nullptr;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  std::error_code failed;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    loaded.error = "the importer can't be found: " + failed.message();
    return loaded;
  }
  const std::filesystem::path folder = program.parent_path();
  // Built: beside the program; installed: in its own folder, reached from the program's.
  const std::filesystem::path places[] = {
      folder / kImportModuleFile,
      (folder / DOVRA_IMPORT_MODULE_DIR / kImportModuleFile).lexically_normal()};
  for (const std::filesystem::path& place : places) {
    if (!std::filesystem::exists(place, failed)) continue;
    // Never closed: the importer's libraries stay for the rest of the session.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      loaded.error = std::string("the importer can't be loaded: ") + dlerror();
      return loaded;
    }
    loaded.entry = reinterpret_cast<ImportModuleEntry>(dlsym(module, kImportModuleEntry));
    if (loaded.entry == nullptr)
      loaded.error = "the importer has no " + std::string(kImportModuleEntry);
    return loaded;
  }
  loaded.error =
      "the importer is missing: no " + places[0].string() + " nor " + places[1].string();
  return loaded;
}

}  // namespace

import::ImportResult ImportThroughModule(const import::ImportRequest& request) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  import::ImportResult result;
  if (loaded.entry == nullptr) {
    result.error = loaded.error;
    return result;
  }
  loaded.entry(&request, &result);
  return result;
}

}  // namespace dovra::edit
