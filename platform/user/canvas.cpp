#include "user/canvas.h"

#include "engine/font.h"
#include "user/paint.h"
#include "user/screen.h"

namespace dovra::user {

void Canvas::Fill(int left, int top, int right, int bottom, std::uint32_t colour) {
  if (!surface) return;
  engine::Rect r{left + originX, top + originY, right + originX, bottom + originY};
  engine::FillRect(*surface, engine::Intersect(r, clip), colour);
}

void Canvas::Frame(int left, int top, int right, int bottom, std::uint32_t colour, int thickness) {
  Fill(left, top, right, top + thickness, colour);
  Fill(left, bottom - thickness, right, bottom, colour);
  Fill(left, top, left + thickness, bottom, colour);
  Fill(right - thickness, top, right, bottom, colour);
}

void Canvas::Text(int x, int y, const std::string& text, std::uint32_t colour) {
  if (!surface) return;
  engine::DrawText(*surface, clip, x + originX, y + originY, text.data(), int(text.size()), colour,
                   0, false);
}

void Canvas::CentredText(const engine::Rect& box, const std::string& text, std::uint32_t colour) {
  int width = engine::TextWidth(text.data(), int(text.size()));
  int height = engine::SystemFontMetrics().height;
  Text(box.left + (box.width() - width) / 2, box.top + (box.height() - height) / 2, text, colour);
}

void Canvas::DottedFrame(int left, int top, int right, int bottom) {
  for (int x = left; x < right; x += 2) {
    Fill(x, top, x + 1, top + 1, colours::kBlack);
    Fill(x, bottom - 1, x + 1, bottom, colours::kBlack);
  }
  for (int y = top; y < bottom; y += 2) {
    Fill(left, y, left + 1, y + 1, colours::kBlack);
    Fill(right - 1, y, right, y + 1, colours::kBlack);
  }
}

Canvas ClientPlaceOf(Window* w) {
  Canvas canvas;
  Window* top = TopLevelOf(w);
  if (!w || !top || !top->surface) return canvas;
  engine::Rect client = ClientInSurface(w);
  canvas.surface = top->surface.get();
  canvas.originX = client.left;
  canvas.originY = client.top;
  canvas.clip = engine::Intersect(client, top->surface->bounds());
  return canvas;
}

Canvas CanvasOf(Window* w) {
  PayOwedErases();  // drawing straight into the surface must land on the erased window
  Canvas canvas = ClientPlaceOf(w);
  if (canvas.surface) WindowDrawn(w->handle, canvas.clip);
  return canvas;
}

}  // namespace dovra::user
