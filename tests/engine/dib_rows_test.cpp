// The row converters write several pixels at once and, at 8 bits, 64 at a time where the
// processor allows: each must still give exactly the pixels a one-by-one reading of the row
// gives, for any start column and length, without reading or writing past the segment. Every
// level of converters is checked here, so the engine's other tests run with the fastest alone.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "dib_fixture.h"
#include "engine/dib_colours.h"
#include "engine/dib_format.h"
#include "engine/dib_rows.h"
#include "engine/dib_rows_shuffle.h"
#include "engine/dib_rows_wide.h"

namespace dovra::test {
namespace {

using engine::dib::DibFormat;

constexpr int kWidth = 200;  // three 64-pixel blocks and a tail
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

std::uint32_t TableColour(unsigned i) {
  return engine::Pixel(i, 255 - i, (i * 7) & 0xFF);
}

// An info header with a 256-entry table of distinct colours.
std::vector<std::uint8_t> Header(unsigned bitCount) {
  bmp::Header h;
  h.width = kWidth;
  h.height = 1;
  h.bitCount = int(bitCount);
  std::vector<std::uint32_t> table;
  for (unsigned i = 0; i < 256; ++i) table.push_back(TableColour(i));
  return bmp::DibBytes(h, table, {});
}

// What column x of the row shows, read the plain way.
std::uint32_t Expected(const std::vector<std::uint8_t>& row, unsigned bitCount, int x) {
  switch (bitCount) {
    case 1:
      return TableColour((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
      return TableColour(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
    case 8:
      return TableColour(row[x]);
    default: {
      const std::uint8_t* p = row.data() + x * (bitCount / 8);
      return engine::Pixel(p[2], p[1], p[0]);
    }
  }
}

using engine::dib::RowConverters;

const char* ConvertersName(RowConverters converters) {
  switch (converters) {
    case RowConverters::kFastest:
      return "Fastest";
    case RowConverters::kPortable:
      return "Portable";
    case RowConverters::kScalar:
      return "Scalar";
  }
  return "?";
}

// Bits a pixel, and which converters are allowed.
class DibRows : public ::testing::TestWithParam<std::tuple<unsigned, RowConverters>> {
 protected:
  void TearDown() override { engine::dib::UseRowConverters(RowConverters::kFastest); }
};

TEST_P(DibRows, EverySegmentMatchesAPixelByPixelReading) {
  const unsigned bitCount = std::get<0>(GetParam());
  engine::dib::UseRowConverters(std::get<1>(GetParam()));
  std::vector<std::uint8_t> header = Header(bitCount);
  DibFormat format;
  ASSERT_TRUE(engine::dib::ReadDibFormat(SpanOf(header), &format));
  engine::dib::PixelTables tables;
  engine::dib::BuildPixelTables(format, &tables);
  engine::dib::RowConverter convert = engine::dib::ChooseRowConverter(format);
  ASSERT_NE(convert, nullptr);

  std::vector<std::uint8_t> row((kWidth * bitCount + 31) / 32 * 4);
  std::uint32_t seed = 12345;
  for (std::uint8_t& byte : row) byte = std::uint8_t((seed = seed * 1103515245 + 12345) >> 16);

  for (int first = 0; first < kWidth; ++first) {
    for (int count : {0, 1, 2, 3, 5, 8, 9, 63, 64, 65, 130, kWidth - first}) {
      if (first + count > kWidth) continue;
      // Only the bytes up to the segment's last pixel, as in a file cut short there: under
      // AddressSanitizer a read past them fails the test.
      std::vector<std::uint8_t> held(row.begin(),
                                     row.begin() + ((first + count) * bitCount + 7) / 8);
      std::vector<std::uint32_t> out(std::size_t(count) + 2, kUntouched);
      convert(held.data(), first, count, out.data() + 1, tables);
      ASSERT_EQ(out.front(), kUntouched) << "first " << first << ", count " << count;
      ASSERT_EQ(out.back(), kUntouched) << "first " << first << ", count " << count;
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(out[std::size_t(i) + 1], Expected(row, bitCount, first + i))
            << "column " << first + i << " of the segment from " << first << ", count " << count;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, DibRows,
                         ::testing::Combine(::testing::Values(1u, 4u, 8u, 24u, 32u),
                                            ::testing::Values(RowConverters::kFastest,
                                                              RowConverters::kPortable,
                                                              RowConverters::kScalar)),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + "bit" +
                                  ConvertersName(std::get<1>(info.param));
                         });

// The table above checks three levels only if each level really hands out its own
// converters where the processor has the faster ones, and not the fastest three times over.
class RowConverterLevels : public ::testing::Test {
 protected:
  void TearDown() override { engine::dib::UseRowConverters(RowConverters::kFastest); }

  static engine::dib::RowConverter Chosen(RowConverters level, unsigned bitCount) {
    engine::dib::UseRowConverters(level);
    std::vector<std::uint8_t> header = Header(bitCount);
    DibFormat format;
    EXPECT_TRUE(engine::dib::ReadDibFormat(SpanOf(header), &format));
    return engine::dib::ChooseRowConverter(format);
  }
};

TEST_F(RowConverterLevels, PaletteRowsGoWideOnlyAtTheFastestLevel) {
  for (unsigned bitCount : {4u, 8u}) {
    SCOPED_TRACE(std::to_string(bitCount) + " bits");
    if (engine::dib::HaveWideRows()) {
      EXPECT_NE(Chosen(RowConverters::kFastest, bitCount),
                Chosen(RowConverters::kPortable, bitCount));
    } else {
      EXPECT_EQ(Chosen(RowConverters::kFastest, bitCount),
                Chosen(RowConverters::kPortable, bitCount));
    }
    EXPECT_EQ(Chosen(RowConverters::kPortable, bitCount), Chosen(RowConverters::kScalar, bitCount));
  }
}

TEST_F(RowConverterLevels, RgbRowsAreShuffledAboveTheScalarLevel) {
  EXPECT_EQ(Chosen(RowConverters::kFastest, 24), Chosen(RowConverters::kPortable, 24));
  if (engine::dib::HaveByteShuffle()) {
    EXPECT_NE(Chosen(RowConverters::kPortable, 24), Chosen(RowConverters::kScalar, 24));
  } else {
    EXPECT_EQ(Chosen(RowConverters::kPortable, 24), Chosen(RowConverters::kScalar, 24));
  }
}

}  // namespace
}  // namespace dovra::test
