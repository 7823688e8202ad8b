// The controls that dialogs and message boxes are made of: push buttons and static text
// and icons, drawn in the classic style.
#pragma once

#include "win16.h"

namespace dovra::user {

inline constexpr const char* kButtonClass = "BUTTON";
inline constexpr const char* kStaticClass = "STATIC";

// The dialog's default push button, or 0 when it has none.
HWND DefaultButton(HWND dialog);

// Registers the control classes; safe to call more than once.
void RegisterControlClasses();

}  // namespace dovra::user
