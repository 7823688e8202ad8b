// DrawDib: reads the header once, places the picture, then converts only the visible rows
// and columns straight into the surface; a background still due is filled only where the
// picture leaves the surface alone.
#include "engine/dib.h"

#include <algorithm>

#include "engine/dib_colours.h"
#include "engine/dib_format.h"
#include "engine/dib_place.h"
#include "engine/dib_rle.h"
#include "engine/dib_rows.h"

namespace dovra::engine {
namespace {

using dib::DibFormat;
using dib::Placement;

// The background still due under a draw, when there is one: what a row or the area around
// the picture does not get from the picture gets from here.
struct Underneath {
  bool due = false;
  std::uint32_t colour = 0;
  Rect visible;

  void Fill(Surface& dst, Rect r) const {
    if (due) FillRect(dst, Intersect(r, visible), colour);
  }
  // Everything visible outside `covered`.
  void FillAround(Surface& dst, const Rect& covered) const {
    Fill(dst, {visible.left, visible.top, visible.right, covered.top});
    Fill(dst, {visible.left, covered.bottom, visible.right, visible.bottom});
    Fill(dst, {visible.left, covered.top, covered.left, covered.bottom});
    Fill(dst, {covered.right, covered.top, visible.right, covered.bottom});
  }
};

// The surface rectangle that the placed rows and columns land on.
Rect PlacedRect(const Placement& place) {
  int top = std::min(place.SurfaceY(place.firstRow), place.SurfaceY(place.endRow - 1));
  int bottom = std::max(place.SurfaceY(place.firstRow), place.SurfaceY(place.endRow - 1)) + 1;
  return {place.SurfaceX(place.firstColumn), top, place.SurfaceX(place.endColumn), bottom};
}

// Uncompressed rows: only scan lines startScan.. are in `bits`, and only the bytes up to its
// end. A row cut short by the end still shows its complete pixels.
int DrawPlainRows(Surface& dst, Placement place, const DibFormat& f, const DibBlit& blit,
                  const dib::PixelTables& tables, Span bits, const Underneath& under) {
  std::size_t rowBytes;
  if (!bits.begin || !DibRowBytes(f.width, f.bitCount, &rowBytes)) {
    under.Fill(dst, under.visible);
    return 0;
  }
  std::size_t readable = dib::Readable(bits.begin, bits.end);
  std::int64_t storedRows = blit.scanLines;
  if (bits.end) {
    storedRows = std::min<std::int64_t>(storedRows, (readable + rowBytes - 1) / rowBytes);
  } else if (std::size_t total; !DibImageBytes(f.width, storedRows, f.bitCount, &total)) {
    under.Fill(dst, under.visible);
    return 0;
  }
  dib::KeepRows(blit.startScan, storedRows, &place);
  if (place.empty()) {
    under.Fill(dst, under.visible);
    return 0;
  }
  under.FillAround(dst, PlacedRect(place));

  dib::RowConverter convert = dib::ChooseRowConverter(f);
  int drawn = 0;
  for (std::int64_t row = place.firstRow; row < place.endRow; ++row) {
    std::size_t offset = std::size_t(row - blit.startScan) * rowBytes;
    std::int64_t endColumn = place.endColumn;
    if (readable - offset < rowBytes)
      endColumn = std::min<std::int64_t>(endColumn, (readable - offset) * 8 / f.bitCount);
    int y = place.SurfaceY(row);
    // Only a row cut short leaves part of its line to the background: an empty fill asked
    // for on every complete row was a few per cent of a screenful's paint.
    if (endColumn < place.endColumn)
      under.Fill(dst, {place.SurfaceX(std::max(endColumn, place.firstColumn)), y,
                       place.SurfaceX(place.endColumn), y + 1});
    if (endColumn <= place.firstColumn) continue;
    std::uint32_t* out = dst.row(y) + place.SurfaceX(place.firstColumn);
    convert(bits.begin + offset, place.firstColumn, endColumn - place.firstColumn, out, tables);
    ++drawn;
  }
  return drawn;
}

int Draw(Surface& dst, const Rect& clip, const DibBlit& blit, Span header, Span bits,
         Underneath under) {
  under.visible = Intersect(clip, dst.bounds());
  DibFormat format;
  Placement place;
  if (dib::ReadDibFormat(header, &format) && blit.width >= 0 && blit.height >= 0)
    place = dib::PlaceDib(format, blit, under.visible);
  if (place.empty()) {
    under.Fill(dst, under.visible);
    return 0;
  }
  dib::PixelTables tables;
  dib::BuildPixelTables(format, &tables);
  if (format.encoding != dib::Encoding::kPlain) {
    // Runs and deltas may leave any pixel alone: the decoder puts the background where they
    // do, rather than under every pixel it then draws over.
    under.FillAround(dst, PlacedRect(place));
    return dib::DrawRle(dst, place, format, tables, bits, under.due ? &under.colour : nullptr);
  }
  return DrawPlainRows(dst, place, format, blit, tables, bits, under);
}

}  // namespace

int DrawDib(Surface& dst, const Rect& clip, const DibBlit& blit, Span header, Span bits) {
  return Draw(dst, clip, blit, header, bits, Underneath{});
}

int DrawDibOver(Surface& dst, const Rect& clip, const DibBlit& blit, Span header, Span bits,
                std::uint32_t background) {
  return Draw(dst, clip, blit, header, bits, Underneath{true, background, {}});
}

}  // namespace dovra::engine
