#include "display/display.h"
#include "win16.h"

BOOL MessageBeep(UINT /*uType*/) {
  dovra::display::Beep();
  return TRUE;
}
