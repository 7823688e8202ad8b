// The importer as a module of its own, loaded by dovra-edit at its first import: libvips and
// the hundred libraries under it take as long to load as the rest of the editor's start, and
// most sessions import nothing.
#pragma once

#include "import_picture.h"

namespace dovra::edit {

// The module's file and the one function it gives, which does what import::ImportPicture does.
inline constexpr char kImportModuleFile[] = "dovra-edit-import.so";
inline constexpr char kImportModuleEntry[] = "DovraEditImportPicture";
using ImportModuleEntry = void (*)(const import::ImportRequest* request,
                                   import::ImportResult* result);

// import::ImportPicture through the module, which is loaded the first time: from beside the
// program, where the build puts it, or from where it is installed, DOVRA_IMPORT_MODULE_DIR
// from the program's folder. When it can't be loaded, the result says why.
import::ImportResult ImportThroughModule(const import::ImportRequest& request);

}  // namespace dovra::edit
