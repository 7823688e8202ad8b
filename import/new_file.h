// Writing a page's file so that a failure leaves nothing: written whole under a hidden
// temporary name in the same folder, then renamed to its name, never over a file that is
// already there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dovra::import {

// Writes `bytes` as `name` in `folder`; false with the reason in `error` when it can't, and
// then no file was made.
bool WriteNewFile(const std::string& folder, const std::string& name,
                  const std::vector<std::uint8_t>& bytes, std::string* error);

}  // namespace dovra::import
