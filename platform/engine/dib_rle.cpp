// The RLE8/RLE4 decoder. Files come from anywhere, so every code is checked against the data
// that is left, runs and deltas are clipped rather than trusted, and every step consumes
// input: a damaged file ends early and can never make the decoder loop.
#include "engine/dib_rle.h"

#include <algorithm>

#include "engine/dib_rows.h"
#include "engine/surface.h"

namespace dovra::engine::dib {
namespace {

enum Escape : std::uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

class RleDecoder {
 public:
  RleDecoder(Surface& dst, const Placement& place, const PixelTables& tables,
             const DibFormat& format, const std::uint32_t* background)
      : dst_(dst),
        place_(place),
        tables_(tables),
        pal_(tables.palette.data()),
        fourBit_(format.encoding == Encoding::kRle4),
        // An 8-bit literal is a stored row's stretch, so it goes through the row's converter.
        convert8_(fourBit_ ? nullptr : ChooseRowConverter(format)),
        background_(background),
        filledTo_(place.firstColumn) {}

  int Decode(Span bits);
  // Puts the background on what is left of the current row and on every row up to `nextRow`.
  void FillUpTo(std::int64_t nextRow);

 private:
  bool Has(std::size_t n) const { return !end_ || std::size_t(end_ - in_) >= n; }
  std::size_t Left() const { return end_ ? std::size_t(end_ - in_) : SIZE_MAX; }
  bool Absolute(unsigned count);
  bool PlainRuns();
  void EnterRow();
  void CountRowDrawn() {
    if (row_ != lastRowDrawn_) lastRowDrawn_ = row_, ++rowsDrawn_;
  }
  std::uint32_t* Segment(std::int64_t count, std::int64_t* skip, std::int64_t* take);
  void Run(unsigned count, std::uint8_t value);
  void Literal(const std::uint8_t* src, unsigned count);
  void FillRow(std::int64_t row, std::int64_t from, std::int64_t to);

  Surface& dst_;
  const Placement& place_;
  const PixelTables& tables_;
  const std::uint32_t* pal_;
  bool fourBit_;
  RowConverter convert8_;
  // The background still due under the picture, else null; then the stored column up to
  // which the current row has its pixels or its background.
  const std::uint32_t* background_;
  std::int64_t filledTo_;
  const std::uint8_t* in_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::int64_t x_ = 0, row_ = 0;
  std::uint32_t* rowPixels_ = nullptr;  // the surface row a visible row lands on, else null
  std::int64_t lastRowDrawn_ = -1;
  int rowsDrawn_ = 0;
};

// Rows change far less often than runs: whether the row is visible, and where it lands, is
// worked out once for each.
void RleDecoder::EnterRow() {
  rowPixels_ = nullptr;
  if (row_ >= place_.firstRow && row_ < place_.endRow)
    rowPixels_ = dst_.row(place_.SurfaceY(row_));
}

// The part of `count` pixels from the current position that is visible: skips `skip`, draws
// `take`, and returns where they go; null when none are visible.
inline std::uint32_t* RleDecoder::Segment(std::int64_t count, std::int64_t* skip,
                                          std::int64_t* take) {
  if (!rowPixels_) return nullptr;
  std::int64_t from = std::max(x_, place_.firstColumn);
  std::int64_t to = std::min(x_ + count, place_.endColumn);
  if (to <= from) return nullptr;
  CountRowDrawn();
  // Runs mostly follow each other: only a gap, left by a delta or a clip, calls for the fill.
  if (filledTo_ < from) FillRow(row_, filledTo_, from);
  filledTo_ = to;
  *skip = from - x_;
  *take = to - from;
  return rowPixels_ + place_.SurfaceX(from);
}

void RleDecoder::Run(unsigned count, std::uint8_t value) {
  std::int64_t skip, take;
  std::uint32_t* out = Segment(count, &skip, &take);
  if (!out) return;
  if (!fourBit_) {
    FillPixels(out, std::size_t(take), pal_[value]);
    return;
  }
  const std::uint32_t pair[2] = {pal_[value >> 4], pal_[value & 0x0F]};
  for (std::int64_t i = 0; i < take; ++i) out[i] = pair[(skip + i) & 1];
}

void RleDecoder::Literal(const std::uint8_t* src, unsigned count) {
  std::int64_t skip, take;
  std::uint32_t* out = Segment(count, &skip, &take);
  if (!out) return;
  if (!fourBit_) {
    convert8_(src, skip, take, out, tables_);
    return;
  }
  for (std::int64_t i = 0, n = skip; i < take; ++i, ++n)
    out[i] = pal_[(src[n >> 1] >> ((n & 1) ? 0 : 4)) & 0x0F];
}

// A drawn page is mostly 8-bit runs end to end inside the visible columns. Those are filled
// here from locals, which the fill's calls leave alone, without Segment's clipping; the
// members are brought up to date once at the end. False when the next code is not such a run.
bool RleDecoder::PlainRuns() {
  if (fourBit_ || !rowPixels_ || x_ < place_.firstColumn || filledTo_ != x_) return false;
  const std::uint8_t* in = in_;
  const std::uint8_t* const end = end_;
  const std::int64_t endColumn = place_.endColumn;
  std::int64_t x = x_;
  std::uint32_t* out = rowPixels_ + place_.SurfaceX(x);
  while ((!end || end - in >= 2) && in[0] != 0 && x + in[0] <= endColumn) {
    FillPixels(out, in[0], pal_[in[1]]);
    out += in[0];
    x += in[0];
    in += 2;
  }
  if (in == in_) return false;
  CountRowDrawn();
  in_ = in;
  x_ = x;
  filledTo_ = x;
  return true;
}

// Runs and deltas only move forward, so what they skip is known as they skip it: the
// background goes only there, rather than under the whole picture first.
void RleDecoder::FillRow(std::int64_t row, std::int64_t from, std::int64_t to) {
  if (!background_ || from >= to || row < place_.firstRow || row >= place_.endRow) return;
  std::uint32_t* pixels = dst_.row(place_.SurfaceY(row));
  FillPixels(pixels + place_.SurfaceX(from), std::size_t(to - from), *background_);
}

void RleDecoder::FillUpTo(std::int64_t nextRow) {
  FillRow(row_, filledTo_, place_.endColumn);
  for (std::int64_t r = std::max(row_ + 1, place_.firstRow); r < nextRow && r < place_.endRow; ++r)
    FillRow(r, place_.firstColumn, place_.endColumn);
  filledTo_ = place_.firstColumn;
}

// Absolute mode: `count` stored pixels padded to a 16-bit boundary. Draws the pixels that the
// data holds; false when it ends inside them.
bool RleDecoder::Absolute(unsigned count) {
  std::size_t bytes = fourBit_ ? (count + 1) / 2 : count;
  std::size_t present = std::min(bytes, Left());
  unsigned pixels = unsigned(fourBit_ ? std::min<std::size_t>(count, present * 2) : present);
  Literal(in_, pixels);
  if (present < bytes) return false;
  x_ += count;
  in_ += std::min(bytes + (bytes & 1), Left());
  return true;
}

int RleDecoder::Decode(Span bits) {
  in_ = bits.begin;
  end_ = bits.end;
  if (end_ && end_ < in_) {
    FillUpTo(place_.endRow);
    return 0;
  }
  EnterRow();
  // Rows only move up, so once past the last visible row nothing more can be drawn.
  while (row_ < place_.endRow && Has(2)) {
    if (PlainRuns()) continue;
    unsigned count = in_[0];
    std::uint8_t code = in_[1];
    in_ += 2;
    if (count > 0) {
      Run(count, code);
      x_ += count;
    } else if (code == kEndOfLine) {
      FillUpTo(row_ + 1);
      x_ = 0;
      ++row_;
      EnterRow();
    } else if (code == kEndOfBitmap) {
      break;
    } else if (code == kDelta) {
      if (!Has(2)) break;
      if (in_[1] != 0) FillUpTo(row_ + in_[1]);
      x_ += in_[0];
      row_ += in_[1];
      in_ += 2;
      EnterRow();
    } else if (!Absolute(code)) {
      break;
    }
  }
  FillUpTo(place_.endRow);
  return rowsDrawn_;
}

}  // namespace

int DrawRle(Surface& dst, const Placement& place, const DibFormat& format,
            const PixelTables& tables, Span bits, const std::uint32_t* background) {
  if (place.empty()) return 0;
  RleDecoder decoder(dst, place, tables, format, background);
  if (!bits.begin) {
    decoder.FillUpTo(place.endRow);
    return 0;
  }
  return decoder.Decode(bits);
}

}  // namespace dovra::engine::dib
