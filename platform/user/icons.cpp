#include "user/icons.h"

#include <map>
#include <string>

#include "user/resources.h"

namespace dovra::user {
namespace {

constexpr HICON kFirstIcon = 0x50000;

struct Icons {
  std::map<std::string, HICON> byName;
  std::map<HICON, engine::Icon> byHandle;
};

Icons& I() {
  static Icons icons;
  return icons;
}

}  // namespace

const engine::Icon* FindIcon(HICON icon) {
  auto it = I().byHandle.find(icon);
  return it == I().byHandle.end() ? nullptr : &it->second;
}

}  // namespace dovra::user

HICON LoadIcon(HINSTANCE /*hInstance*/, LPCSTR lpIconName) {
  // An icon is decoded once and shared by every caller, as a resource is.
  const dovra::user::Resource* resource = dovra::user::FindResource(lpIconName);
  if (!resource) return 0;
  auto& icons = dovra::user::I();
  auto it = icons.byName.find(resource->name);
  if (it != icons.byName.end()) return it->second;
  dovra::engine::Icon icon;
  if (!dovra::engine::DecodeIco(resource->data, resource->size, &icon)) return 0;
  HICON handle = dovra::user::kFirstIcon + HICON(icons.byHandle.size()) + 1;
  icons.byHandle.emplace(handle, std::move(icon));
  icons.byName.emplace(resource->name, handle);
  return handle;
}

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
  // The arrow is the only cursor there is; the display draws it with the system's own.
  if (hInstance == 0 && lpCursorName == IDC_ARROW) return dovra::user::kArrowCursor;
  return 0;
}
