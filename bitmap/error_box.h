// The show's error message box: no owner, the system's own title, an OK button.
#pragma once

#include "win16.h"

void ShowErrorBox(LPCSTR text);
