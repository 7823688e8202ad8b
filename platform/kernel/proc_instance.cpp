// MakeProcInstance: with one flat data segment there is nothing to bind a callback to, so the
// procedure instance is the procedure itself.
#include "win16.h"

FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE /*hInstance*/) {
  return lpProc;
}
