// Drawing the platform's own windows (frames, controls, message boxes) straight into their
// surfaces, in the colours of the classic desktop.
#pragma once

#include <cstdint>
#include <string>

#include "engine/surface.h"
#include "user/window.h"

namespace dovra::user {

namespace colours {
inline constexpr std::uint32_t kBlack = engine::Pixel(0, 0, 0);
inline constexpr std::uint32_t kWhite = engine::Pixel(255, 255, 255);
inline constexpr std::uint32_t kFace = engine::Pixel(192, 192, 192);
inline constexpr std::uint32_t kShadow = engine::Pixel(128, 128, 128);
inline constexpr std::uint32_t kCaption = engine::Pixel(0, 0, 128);
inline constexpr std::uint32_t kFrameBand = engine::Pixel(0, 0, 128);
}  // namespace colours

// A window's client area as a place to draw: client coordinates in, surface pixels out.
struct Canvas {
  engine::Surface* surface = nullptr;
  int originX = 0, originY = 0;
  engine::Rect clip;

  void Fill(int left, int top, int right, int bottom, std::uint32_t colour);
  void Frame(int left, int top, int right, int bottom, std::uint32_t colour, int thickness = 1);
  void Text(int x, int y, const std::string& text, std::uint32_t colour);
  void CentredText(const engine::Rect& box, const std::string& text, std::uint32_t colour);
  // A dotted rectangle, the mark of the control with the focus.
  void DottedFrame(int left, int top, int right, int bottom);
};

// Where a window's client area is drawn: its top-level window's surface, the client's corner
// as origin, the client area as clip. Empty for a window with no surface.
Canvas ClientPlaceOf(Window* w);
// The same, for drawing at once: taking it marks the screen changed.
Canvas CanvasOf(Window* w);

}  // namespace dovra::user
