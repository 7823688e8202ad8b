// The module's one function; everything else in it is the importer's library.
#include "import_module.h"

extern "C" void DovraEditImportPicture(const dovra::import::ImportRequest* request,
                                       dovra::import::ImportResult* result) {
  *result = dovra::import::ImportPicture(*request);
}
