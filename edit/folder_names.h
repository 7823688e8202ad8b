// File names that come from the browser. The editor works on the show folder only: a name
// that could reach anything else (a folder part, "..", a NUL, a link leading out) is refused
// before any file is touched.
#pragma once

#include <string>
#include <vector>

namespace dovra::edit {

// Why `name` can't name a file of the current folder, or empty when it can: no path
// separator, no "..", no NUL or other control character, not empty, and when the file is
// there, it (following any link) lies inside the folder.
std::string FileNameProblem(const std::string& name);

// Why `name` can't be written as a page's picture in the script (the player splits words at
// spaces and commas and cuts names to 12 characters), or empty.
std::string PictureNameProblem(const std::string& name);

// The folder's BMP pictures that a page can name (by a .bmp name, or any other name and a
// BMP's first bytes), sorted, in the case the script writes them.
std::vector<std::string> FolderPictures();

}  // namespace dovra::edit
