// Icons and cursors loaded from the program's resources.
#pragma once

#include "engine/icon.h"
#include "win16.h"

namespace dovra::user {

const engine::Icon* FindIcon(HICON icon);

}  // namespace dovra::user
