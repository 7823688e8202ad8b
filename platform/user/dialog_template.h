// Dialog templates, in the project's own text format:
//
//   # a comment
//   dialog  x y width height  STYLE...
//   control CLASS id "text" x y width height  STYLE...
//
// Positions and sizes are in dialog units. Styles are names such as WS_POPUP, DS_MODALFRAME,
// WS_CHILD, WS_VISIBLE, WS_TABSTOP, WS_GROUP, BS_DEFPUSHBUTTON, SS_LEFT, SS_ICON.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win16.h"

namespace dovra::user {

struct ControlTemplate {
  std::string cls;
  int id = 0;
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;
  DWORD style = 0;
};

struct DialogTemplate {
  int x = 0, y = 0, width = 0, height = 0;
  DWORD style = 0;
  std::vector<ControlTemplate> controls;
};

// Parses a template; false with a message naming the line for anything malformed.
bool ParseDialogTemplate(const std::uint8_t* data, std::size_t size, DialogTemplate* out,
                         std::string* error);

}  // namespace dovra::user
