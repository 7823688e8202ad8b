// The key in the editor's address: whoever holds it may read and change the show, so it is
// long, random and compared in constant time.
#pragma once

#include <string>

namespace dovra::edit {

// 32 random bytes from the kernel, as 64 lower-case hex digits; empty if the kernel gives none.
std::string NewToken();

// Whether `given` is `token`, taking as long whatever the first difference.
bool SameToken(const std::string& given, const std::string& token);

}  // namespace dovra::edit
