// Names looked up without regard to case, as the old system did: window classes and
// resources.
#pragma once

#include <string>

namespace dovra::user {

// The name in upper case (ASCII letters only), the form names are kept and compared in.
std::string UpperCase(const char* name);

}  // namespace dovra::user
