// The window's grey asked of the brush itself, so that nobody keeps a copy of its colour.
#include "show/show_window.h"

COLORREF ShowWindowGrey() {
  LOGBRUSH brush = {};
  GetObject(GetStockObject(SHOW_WINDOW_BRUSH), sizeof brush, &brush);
  return brush.lbColor;
}
