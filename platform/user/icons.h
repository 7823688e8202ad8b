// Icons and cursors loaded from the program's resources.
#pragma once

#include "engine/icon.h"
#include "win16.h"

namespace dovra::user {

const engine::Icon* FindIcon(HICON icon);

// The system's arrow, the one cursor LoadCursor knows.
inline constexpr HCURSOR kArrowCursor = 0x51000;

}  // namespace dovra::user
