// Drawing an overlay's look into the window's surface, and telling one look from another.
#include "display/sdl/overlay.h"

#include <algorithm>

#include "display/sdl/stretch.h"

namespace dovra::display::sdl {
namespace {

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameFill(const OverlayLook::Fill& a, const OverlayLook::Fill& b) {
  return SameRect(a.rect, b.rect) && a.colour == b.colour;
}

bool SamePixels(const engine::Surface* a, const engine::Surface* b) {
  if (a == b) return true;
  return a && b && a->width == b->width && a->height == b->height && a->pixels == b->pixels;
}

bool SamePicture(const OverlayLook::Picture& a, const OverlayLook::Picture& b) {
  return a.x == b.x && a.y == b.y && SamePixels(a.pixels.get(), b.pixels.get());
}

void DrawPicture(SDL_Surface* surface, const OverlayLook::Picture& picture, std::uint32_t opaque) {
  if (!picture.pixels) return;
  const engine::Surface& p = *picture.pixels;
  const engine::Rect r =
      engine::Intersect({picture.x, picture.y, picture.x + p.width, picture.y + p.height},
                        {0, 0, surface->w, surface->h});
  if (r.empty() || p.pixels.size() != std::size_t(p.width) * std::max(p.height, 0)) return;
  for (int y = r.top; y < r.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 std::size_t(y) * surface->pitch);
    const std::uint32_t* from = p.row(y - picture.y);
    CopyOpaque(from + (r.left - picture.x), std::size_t(r.width()), opaque, row + r.left);
  }
}

}  // namespace

bool operator==(const OverlayLook& a, const OverlayLook& b) {
  return std::equal(a.fills.begin(), a.fills.end(), b.fills.begin(), b.fills.end(), SameFill) &&
         std::equal(a.pictures.begin(), a.pictures.end(), b.pictures.begin(), b.pictures.end(),
                    SamePicture);
}

void DrawOverlay(SDL_Surface* surface, const OverlayLook& look, std::uint32_t opaque) {
  for (const OverlayLook::Fill& fill : look.fills) {
    if (fill.rect.empty()) continue;
    const SDL_Rect r{fill.rect.left, fill.rect.top, fill.rect.width(), fill.rect.height()};
    SDL_FillRect(surface, &r, opaque | (fill.colour & 0xFFFFFF));
  }
  for (const OverlayLook::Picture& picture : look.pictures) DrawPicture(surface, picture, opaque);
}

engine::Rect Extent(const OverlayLook& look) {
  engine::Rect box;
  for (const OverlayLook::Fill& fill : look.fills) box = engine::Union(box, fill.rect);
  for (const OverlayLook::Picture& p : look.pictures) {
    if (p.pixels)
      box = engine::Union(box, {p.x, p.y, p.x + p.pixels->width, p.y + p.pixels->height});
  }
  return box;
}

}  // namespace dovra::display::sdl
