// The show's error message box: no owner, the system's own title, an OK button, and never
// two with the same text up at once.
#pragma once

#include "win16.h"

// `text` must stay valid while the box is up; the show passes string literals.
void ShowErrorBox(LPCSTR text);
