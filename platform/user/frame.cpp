// The non-client parts of the platform's own windows: the modal frame and the caption bar.
#include "engine/font.h"
#include "user/canvas.h"

namespace dovra::user {

void DrawFrame(Window* w) {
  if (!w || !w->surface || !(w->style & (DS_MODALFRAME | kStyleCaption))) return;
  Canvas c;
  c.surface = w->surface.get();
  c.clip = w->surface->bounds();
  int width = w->surface->width, height = w->surface->height;
  // The modal frame: a black line, a band of the frame colour, and a black line inside it.
  c.Frame(0, 0, width, height, colours::kBlack);
  c.Frame(1, 1, width - 1, height - 1, colours::kFrameBand, w->client.left - 2);
  c.Frame(w->client.left - 1, w->client.left - 1, width - w->client.left + 1,
          height - w->client.left + 1, colours::kBlack);
  if (w->style & kStyleCaption) {
    engine::Rect bar{w->client.left, w->client.left, w->client.right, w->client.top - 1};
    c.Fill(bar.left, bar.top, bar.right, bar.bottom, colours::kCaption);
    c.Fill(bar.left, bar.bottom, bar.right, bar.bottom + 1, colours::kBlack);
    c.CentredText(bar, w->text, colours::kWhite);
  }
  ScreenChanged();
}

}  // namespace dovra::user
