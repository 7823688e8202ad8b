// Drawing an overlay's look with SDL's renderer, and telling one look from another.
#include "display/sdl/overlay.h"

#include <algorithm>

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

void DrawPicture(SDL_Renderer* renderer, const OverlayLook::Picture& picture) {
  if (!picture.pixels) return;
  const engine::Surface& p = *picture.pixels;
  if (p.width <= 0 || p.height <= 0) return;
  // SDL only reads the pixels: the surface borrows them for the copy.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(p.pixels.data()), p.width,
                                         p.height, 32, p.width * 4, SDL_PIXELFORMAT_XRGB8888);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
  if (texture) {
    const SDL_Rect place{picture.x, picture.y, p.width, p.height};
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(surface);
}

}  // namespace

bool operator==(const OverlayLook& a, const OverlayLook& b) {
  return std::equal(a.fills.begin(), a.fills.end(), b.fills.begin(), b.fills.end(), SameFill) &&
         std::equal(a.pictures.begin(), a.pictures.end(), b.pictures.begin(), b.pictures.end(),
                    SamePicture);
}

void DrawOverlay(SDL_Renderer* renderer, const OverlayLook& look) {
  for (const OverlayLook::Fill& fill : look.fills) {
    if (fill.rect.empty()) continue;
    const std::uint32_t c = fill.colour;
    SDL_SetRenderDrawColor(renderer, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255);
    const SDL_Rect r{fill.rect.left, fill.rect.top, fill.rect.width(), fill.rect.height()};
    SDL_RenderFillRect(renderer, &r);
  }
  for (const OverlayLook::Picture& picture : look.pictures) DrawPicture(renderer, picture);
  // The renderer clears to black: the border around the show.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
}

}  // namespace dovra::display::sdl
