// DrawDib: reads the header once, places the picture, then converts only the visible rows
// and columns straight into the surface.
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

// Uncompressed rows: only scan lines startScan.. are in `bits`, and only the bytes up to its
// end. A row cut short by the end still shows its complete pixels.
int DrawPlainRows(Surface& dst, Placement place, const DibFormat& f, const DibBlit& blit,
                  const dib::PixelTables& tables, Span bits) {
  if (!bits.begin) return 0;
  std::size_t rowBytes;
  if (!DibRowBytes(f.width, f.bitCount, &rowBytes)) return 0;
  std::size_t readable = dib::Readable(bits.begin, bits.end);
  std::int64_t storedRows = blit.scanLines;
  if (bits.end) {
    storedRows = std::min<std::int64_t>(storedRows, (readable + rowBytes - 1) / rowBytes);
  } else if (std::size_t total; !DibImageBytes(f.width, storedRows, f.bitCount, &total)) {
    return 0;
  }
  dib::KeepRows(blit.startScan, storedRows, &place);
  if (place.empty()) return 0;

  dib::RowConverter convert = dib::ChooseRowConverter(f);
  int drawn = 0;
  for (std::int64_t row = place.firstRow; row < place.endRow; ++row) {
    std::size_t offset = std::size_t(row - blit.startScan) * rowBytes;
    std::int64_t endColumn = place.endColumn;
    if (readable - offset < rowBytes)
      endColumn = std::min<std::int64_t>(endColumn, (readable - offset) * 8 / f.bitCount);
    if (endColumn <= place.firstColumn) continue;
    std::uint32_t* out = dst.row(place.SurfaceY(row)) + place.SurfaceX(place.firstColumn);
    convert(bits.begin + offset, place.firstColumn, endColumn - place.firstColumn, out, tables);
    ++drawn;
  }
  return drawn;
}

}  // namespace

int DrawDib(Surface& dst, const Rect& clip, const DibBlit& blit, Span header, Span bits) {
  DibFormat format;
  if (!dib::ReadDibFormat(header, &format)) return 0;
  if (blit.width < 0 || blit.height < 0) return 0;
  Placement place = dib::PlaceDib(format, blit, Intersect(clip, dst.bounds()));
  if (place.empty()) return 0;

  dib::PixelTables tables;
  dib::BuildPixelTables(format, &tables);
  if (format.encoding != dib::Encoding::kPlain)
    return dib::DrawRle(dst, place, format, tables, bits);
  return DrawPlainRows(dst, place, format, blit, tables, bits);
}

}  // namespace dovra::engine
