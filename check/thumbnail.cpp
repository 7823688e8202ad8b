// Thumbnails for the map, scaled from the player's own paint of each page.
#include "thumbnail.h"

#include "engine/font.h"
#include "hotspots.h"
#include "page_render.h"

namespace dovra::check {
namespace {

constexpr std::uint32_t kOutline = engine::Pixel(255, 0, 160);
constexpr std::uint32_t kLabelInk = engine::Pixel(255, 255, 255);

// Each thumbnail pixel is the average of the square of pixels it stands for.
engine::Surface Scaled(const engine::Surface& from) {
  const int s = kThumbnailScale;
  engine::Surface to(from.width / s, from.height / s);
  for (int y = 0; y < to.height; ++y) {
    for (int x = 0; x < to.width; ++x) {
      unsigned r = 0, g = 0, b = 0;
      for (int dy = 0; dy < s; ++dy) {
        for (int dx = 0; dx < s; ++dx) {
          std::uint32_t p = from.at(x * s + dx, y * s + dy);
          r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF;
        }
      }
      to.row(y)[x] = engine::Pixel(r / (s * s), g / (s * s), b / (s * s));
    }
  }
  return to;
}

void Outline(engine::Surface& s, engine::Rect r) {
  engine::FillRect(s, {r.left, r.top, r.right, r.top + 1}, kOutline);
  engine::FillRect(s, {r.left, r.bottom - 1, r.right, r.bottom}, kOutline);
  engine::FillRect(s, {r.left, r.top, r.left + 1, r.bottom}, kOutline);
  engine::FillRect(s, {r.right - 1, r.top, r.right, r.bottom}, kOutline);
}

void MarkHotspot(engine::Surface& s, const Hotspot& spot, int number) {
  engine::Rect full = HitRegion(spot);
  const int k = kThumbnailScale;
  engine::Rect r = {full.left / k, full.top / k, (full.right + k - 1) / k,
                    (full.bottom + k - 1) / k};
  r = engine::Intersect(r, s.bounds());
  if (r.empty()) return;
  Outline(s, r);
  std::string label = std::to_string(number);
  engine::DrawText(s, s.bounds(), r.left + 2, r.top + 1, label.c_str(), int(label.size()),
                   kLabelInk, kOutline, true);
}

}  // namespace

engine::Surface Thumbnail(const ShowFacts& facts, int page) {
  const PictureFacts& p = facts.pictures[std::size_t(page)];
  engine::Surface full = p.painted ? *p.painted
                                    : engine::Surface(kWindow.width(), kWindow.height(), WindowGrey());
  engine::Surface thumb = Scaled(full);
  const Page& record = facts.pages[std::size_t(page)];
  for (int k = 0; k < ListLength(record); ++k) MarkHotspot(thumb, record.hotspots[k], k + 1);
  return thumb;
}

}  // namespace dovra::check
