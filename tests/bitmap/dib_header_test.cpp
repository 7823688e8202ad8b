// Reading a DIB block's header: colour counts, where the bits begin, width and height, for
// each kind of header, and the bounded forms on blocks that end too soon.
#include <gtest/gtest.h>

#include <string>

#include "bitmap/dib_header.h"
#include "bitmap_fixture.h"

namespace dovra::test {
namespace {

void PutLe(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = char(value >> (8 * i));
}

// A header whose size field says 108, laid out as a core header in its first 12 bytes and
// followed by its full colour table and one row of bits; the sizes are set afterwards, as
// the bits need not match them here.
std::string Header108(int width, int height, int bitCount) {
  BmpSpec spec = Picture(1, 1, bitCount, /*coreHeader=*/true);
  spec.sizeField = 108;
  std::string dib = DibBytes(spec);
  PutLe(dib, 4, std::uint32_t(width), 2);
  PutLe(dib, 6, std::uint32_t(height), 2);
  return dib;
}

std::string CoreWithNegativeHeight() {
  std::string dib = DibBytes(Picture(3, 2, 24, true));
  PutLe(dib, 6, 0xFFFE, 2);  // -2
  return dib;
}

struct HeaderCase {
  const char* what;
  std::string dib;
  WORD colours;
  WORD tableSize;
  DWORD bitsOffset;
  LONG width, height;
};

TEST(DibHeaderTest, EachKindOfHeader) {
  const HeaderCase cases[] = {
      {"8-bit info, biClrUsed 0", DibBytes(Picture(5, 3, 8)), 256, 1024, 1064, 5, 3},
      {"8-bit info, biClrUsed 20", DibBytes(Picture(5, 3, 8, false, 20)), 20, 80, 120, 5, 3},
      {"1-bit info", DibBytes(Picture(9, 2, 1)), 2, 8, 48, 9, 2},
      {"4-bit core", DibBytes(Picture(7, 4, 4, true)), 16, 48, 60, 7, 4},
      {"1-bit core", DibBytes(Picture(7, 4, 1, true)), 2, 6, 18, 7, 4},
      {"24-bit info, biClrUsed 0", DibBytes(Picture(2, 2, 24)), 0, 0, 40, 2, 2},
      {"24-bit info, biClrUsed 3", DibBytes(Picture(2, 2, 24, false, 3)), 3, 12, 52, 2, 2},
      {"24-bit core", DibBytes(Picture(2, 2, 24, true)), 0, 0, 12, 2, 2},
      {"size 108 read as a core header", Header108(300, 200, 8), 256, 768, 108 + 768, 300, 200},
      {"size 108 with no colours", Header108(-3, 7, 24), 0, 0, 108, -3, 7},
      {"core height widened with its sign", CoreWithNegativeHeight(), 0, 0, 12, 3, -2},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    LPCSTR header = c.dib.data();
    DWORD size = DWORD(c.dib.size());
    EXPECT_EQ(DibColorCount(header), c.colours);
    EXPECT_EQ(DibColorTableSize(header), c.tableSize);
    EXPECT_EQ(DibPixelBits(header) - header, std::ptrdiff_t(c.bitsOffset));
    EXPECT_EQ(DibWidth(header), c.width);
    EXPECT_EQ(DibHeight(header), c.height);
    // On a whole block the bounded forms say the same.
    EXPECT_EQ(DibPixelBitsInBlock(header, size), DibPixelBits(header));
    EXPECT_EQ(DibWidthInBlock(header, size), c.width);
    EXPECT_EQ(DibHeightInBlock(header, size), c.height);
    EXPECT_EQ(DibPaletteColorCount(header, size), c.colours);
  }
}

// Each block is a global block of exactly its bytes, so that a sanitizer build sees any read
// past its end.
struct BoundedCase {
  const char* what;
  std::string dib;
  int headerColours;    // DibColorCount, what the header says; -1: the header isn't whole
  WORD paletteColours;  // held to the block and to 256
  long bitsOffset;      // -1: no bits in the block
  LONG width, height;
};

std::string WithClrUsed(std::string dib, std::uint32_t clrUsed) {
  PutLe(dib, 32, clrUsed, 4);
  return dib;
}

TEST(DibHeaderTest, BoundedFormsStayInTheBlock) {
  const BoundedCase cases[] = {
      // 3,000,000 is 0x2DC6C0: its low 16 bits name 50880 colours; 24 entries fit.
      {"biClrUsed in the millions", WithClrUsed(DibBytes(Picture(4, 4, 8, false, 20)), 3'000'000),
       50880, 24, -1, 4, 4},
      {"more than 256 that all fit", DibBytes(Picture(1, 1, 24, false, 300)), 300, 256, 40 + 1200,
       1, 1},
      // 16385 entries: 65540 bytes, which a 16-bit size would see as 4.
      {"a table past 64 KB", DibBytes(Picture(2, 2, 8, false, 16385)), 16385, 256, 40 + 65540, 2,
       2},
      {"info header cut after 20 bytes", DibBytes(Picture(6, 5, 8)).substr(0, 20), -1, 0, -1, 6, 5},
      {"core header cut after 6 bytes", DibBytes(Picture(6, 5, 8, true)).substr(0, 6), -1, 0, -1, 6,
       0},
      // Two entries lie in the block; the bits are sought behind them.
      {"colour table cut short", DibBytes(Picture(2, 2, 4)).substr(0, 40 + 10), 16, 2, 48, 2, 2},
      {"fourteen zero bytes", std::string(14, '\0'), 0, 0, 0, 0, 0},
  };
  for (const BoundedCase& c : cases) {
    SCOPED_TRACE(c.what);
    HGLOBAL block = BlockOf(c.dib);
    ASSERT_NE(block, 0u);
    LPCSTR header = static_cast<LPCSTR>(GlobalLock(block));
    DWORD size = GlobalSize(block);
    if (c.headerColours >= 0) {
      EXPECT_EQ(DibColorCount(header), c.headerColours);
    }
    EXPECT_EQ(DibPaletteColorCount(header, size), c.paletteColours);
    LPCSTR bits = DibPixelBitsInBlock(header, size);
    if (c.bitsOffset < 0) {
      EXPECT_EQ(bits, nullptr);
    } else {
      EXPECT_EQ(bits - header, c.bitsOffset);
    }
    EXPECT_EQ(DibWidthInBlock(header, size), c.width);
    EXPECT_EQ(DibHeightInBlock(header, size), c.height);
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

}  // namespace
}  // namespace dovra::test
