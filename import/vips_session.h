// libvips for the importer: started once for the whole process, however many pictures are
// imported and by whom.
#pragma once

#include <string>

namespace dovra::import {

// Starts libvips the first time it is called; later calls do nothing. Returns false, after
// the first call too, when libvips could not start.
bool StartVips();

// The first line of a libvips error text, for a message of our own.
std::string VipsReason(const char* text);

}  // namespace dovra::import
