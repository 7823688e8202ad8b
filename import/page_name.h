// The names pages are written under: what a script can name (8 + 3 characters, lower case,
// as the player reads every name in lower case and cuts it to 12 characters), made from the
// picture's own name, and never one that a file in the folder already has in any case, as
// the player finds pictures without regard to case.
#pragma once

#include <string>

namespace dovra::import {

// A name's base made from a picture's path: its file name without the extension, in
// ASCII and lower case, other characters as "_", at most 8 characters; "picture" when
// nothing is left.
std::string BaseFromPicture(const std::string& path);

// The first of BASE.bmp, BASE~1.bmp, BASE~2.bmp, ... (the base cut so that each fits 8 + 3)
// that no file in `folder` has under any case; empty with the reason in `error` when the
// folder can't be read or no number is free.
std::string FreeName(const std::string& folder, const std::string& base, std::string* error);

// The file in `folder` whose name is `name` in some case, or empty when there is none.
std::string FileNamed(const std::string& folder, const std::string& name);

// ASCII letters in lower case, as the player lowers the names in its script.
std::string LowerCase(std::string text);

// `name` as a message shows it inside `folder`.
std::string InFolder(const std::string& folder, const std::string& name);

}  // namespace dovra::import
