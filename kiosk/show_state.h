// What the kiosk reads of the running show: the page it is on, and whether the show's own
// window takes the keys or a dialog or message box above it does.
#pragma once

#include "script/page_record.h"

namespace dovra::kiosk {

// The page shown when the show's window takes the keys (no title dialog, no message box);
// null otherwise.
const Page* PageTakingKeys();

// The page the show is on (0 to 49), or -1 on the title or when it is ending.
int ShownPage();

}  // namespace dovra::kiosk
