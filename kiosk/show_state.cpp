// Read from the show's page table and the platform's keyboard focus. The show's main window is
// the one top-level window without an owner; dialogs and message boxes are owned by it and
// take the focus while they are up.
#include "show_state.h"

#include "show/pages.h"
#include "user/focus.h"
#include "user/window.h"

namespace dovra::kiosk {

int ShownPage() {
  return currentPage >= 0 && currentPage < PAGE_COUNT ? currentPage : -1;
}

const Page* PageTakingKeys() {
  if (ShownPage() < 0) return nullptr;
  const user::Window* target = user::Find(user::KeyboardTarget());
  if (!target || !user::IsTopLevel(target) || target->owner || !target->enabled) return nullptr;
  return PageAt(currentPage);
}

}  // namespace dovra::kiosk
