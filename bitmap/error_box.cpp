#include "bitmap/error_box.h"

// Handles are numbers here, so "no owner" is the null handle 0.
void ShowErrorBox(LPCSTR text) {
  MessageBox(0, text, NULL, MB_OK);
}
