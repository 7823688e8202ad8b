/*
 * Encodes small pictures as ICO files in memory, decodes them, draws the result and compares it
 * pixel by pixel with a surface painted straight from the picture. The encoder helpers build the
 * file from the inside out: packed rows, then an image with its header, palette and mask, then the
 * directory in front. The program's own icon file is also decoded and checked for its format, some
 * known pixels and its behaviour when cut short or clipped. Malformed input is made by spoiling
 * one field or length of a good file at fixed byte offsets, so those offsets depend on the layout
 * the encoder writes.
 */
#include "engine/icon.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>

#include "support/pictures.h"

namespace dovra::engine {
namespace {

constexpr std::uint32_t kGrey = Pixel(0x60, 0x60, 0x60);
// The path is joined by string literal concatenation, so DOVRA_SOURCE_DIR must be defined as a
// quoted string.
const std::string kIconFile = DOVRA_SOURCE_DIR "/resources/dovra_icon.ico";

using Bytes = std::vector<std::uint8_t>;

// Values are stored low byte first, and Put32 writes its low half first: 0x12345678 becomes 78 56
// 34 12.
void Put16(Bytes& b, unsigned v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
// Overwrites four existing bytes, low byte first, without growing the buffer, so at + 4 must not
// exceed its size.
void Poke32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

// Both vectors must hold width * height entries, indexed by y * width + x. A false entry in opaque
// means the background shows through, whatever the colour there.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> colours;  // row-major from the top
  std::vector<bool> opaque;
};

// The packed colour bits of one row: palette indices, BGR or BGRA, padded to 4 bytes.
Bytes ColourRow(const Picture& p, int y, unsigned bitCount,
                const std::vector<std::uint32_t>& palette, bool alpha) {
  Bytes row;
  unsigned acc = 0, bits = 0;
  for (int x = 0; x < p.width; ++x) {
    const std::uint32_t c = p.colours[y * p.width + x];
    if (bitCount >= 24) {
      row.insert(row.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
      // Without alpha the fourth byte is 0 for all pixels, so the mask alone has to say which of
      // them are transparent.
      if (bitCount == 32) row.push_back(alpha && p.opaque[y * p.width + x] ? 0xff : 0);
      continue;
    }
    // The colour must be in the palette; otherwise the index equals the palette's size and may
    // spill into the neighbouring pixel's bits.
    const unsigned index = unsigned(std::find(palette.begin(), palette.end(), c) - palette.begin());
    // The leftmost pixel ends up in the highest bits: at 4 bits, indices 3 and 10 make the byte
    // 0x3A. The depths used here, 1, 4 and 8, divide 8 evenly, so bits reaches exactly 8.
    acc = (acc << bitCount) | index;
    bits += bitCount;
    if (bits == 8) row.push_back(std::uint8_t(acc)), acc = 0, bits = 0;
  }
  // Leftover bits are moved to the top of the last byte. Five pixels at 1 bit are shifted left by
  // 3; at 4 bits the fifth index is shifted left by 4, and the three bytes are then padded to
  // four.
  if (bits) row.push_back(std::uint8_t(acc << (8 - bits)));
  while (row.size() % 4) row.push_back(0);
  return row;
}

// One icon image: BITMAPINFOHEADER with the height doubled, palette, colour rows and AND mask
// rows, both bottom-up. With `alpha`, a 32-bit image carries the transparency in its alpha
// and its mask is left all opaque.
Bytes EncodeImage(const Picture& p, unsigned bitCount, bool alpha = false) {
  std::vector<std::uint32_t> palette;
  if (bitCount <= 8) {
    for (std::uint32_t c : p.colours)
      if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    // The header below leaves the colour count at 0, which means a full palette, so the table is
    // filled up to 2, 16 or 256 entries. A picture with more distinct colours than that would lose
    // some here.
    palette.resize(std::size_t(1) << bitCount);
  }
  Bytes b;
  Put32(b, 40);
  Put32(b, std::uint32_t(p.width));
  // The height counts the colour rows and the mask rows together, so a 3-row picture is stored as
  // 6.
  Put32(b, std::uint32_t(p.height * 2));
  Put16(b, 1);
  Put16(b, bitCount);
  for (int i = 0; i < 6; ++i) Put32(b, 0);  // compression, sizes, resolutions, colour counts
  for (std::uint32_t c : palette) Put32(b, c);
  for (int y = p.height - 1; y >= 0; --y) {
    const Bytes row = ColourRow(p, y, bitCount, palette, alpha);
    b.insert(b.end(), row.begin(), row.end());
  }
  // The mask goes through the same row packer as a 1-bit picture whose palette is {0, 1}, so the
  // index equals the value: 1 for transparent, 0 for opaque.
  Picture mask = p;
  for (std::size_t i = 0; i < mask.colours.size(); ++i)
    mask.colours[i] = alpha || p.opaque[i] ? 0 : 1;
  for (int y = p.height - 1; y >= 0; --y) {
    const Bytes row = ColourRow(mask, y, 1, {0, 1}, false);
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

// The directory's values are kept apart from the encoded bytes, so a test can announce a 32x32
// image and supply something else.
struct Image {
  int width, height;  // as the directory states them
  unsigned bitCount;
  Bytes bytes;
};

Bytes EncodeIco(const std::vector<Image>& images) {
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, unsigned(images.size()));
  // Image data starts after the 6-byte directory header and one 16-byte entry per image: at 22 for
  // one image, at 38 for two. Each further offset adds the sizes of the images before it.
  std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
  for (const Image& image : images) {
    b.insert(b.end(), {std::uint8_t(image.width), std::uint8_t(image.height), 0, 0});
    Put16(b, 1);
    Put16(b, image.bitCount);
    Put32(b, std::uint32_t(image.bytes.size()));
    Put32(b, offset);
    offset += std::uint32_t(image.bytes.size());
  }
  for (const Image& image : images) b.insert(b.end(), image.bytes.begin(), image.bytes.end());
  return b;
}

// Five pixels wide, so that rows need padding and half-bytes go unused.
Picture Sample(bool twoColours) {
  Picture p{5, 3, {}, {}};
  if (twoColours) {
    const std::uint32_t k = Pixel(0, 0, 0), w = Pixel(255, 255, 255);
    p.colours = {k, w, w, k, w, w, k, k, w, k, k, k, w, w, w};
  } else {
    p.colours = {Pixel(255, 0, 0),     Pixel(0, 255, 0),   Pixel(0, 0, 255),
                 Pixel(255, 255, 255), Pixel(0, 0, 0),     Pixel(255, 255, 0),
                 Pixel(0, 255, 255),   Pixel(255, 0, 255), Pixel(128, 128, 128),
                 Pixel(192, 192, 192), Pixel(255, 0, 0),   Pixel(255, 0, 0),
                 Pixel(0, 128, 0),     Pixel(0, 128, 0),   Pixel(0, 0, 128)};
  }
  p.opaque = {true, false, true,  true, true, true,  true, true,
              true, false, false, true, true, false, true};
  return p;
}

// The picture must fit at (x, y), since nothing is clipped here.
Surface Expected(const Picture& p, int w, int h, int x, int y) {
  Surface s(w, h, kGrey);
  for (int py = 0; py < p.height; ++py)
    for (int px = 0; px < p.width; ++px)
      if (p.opaque[py * p.width + px]) s.row(y + py)[x + px] = p.colours[py * p.width + px];
  return s;
}

bool Decode(const Bytes& bytes, Icon* icon) {
  const Bytes exact(bytes);  // exactly sized, so that a sanitizer sees any read past the end
  return DecodeIco(exact.data(), exact.size(), icon);
}

TEST(IconTest, TheProgramIconIs32x32In16ColoursWithAMask) {
  Bytes file;
  ASSERT_TRUE(test::LoadFileBytes(kIconFile, &file)) << kIconFile;
  // 6 bytes of directory, 16 of entry and 40 of header: the fixed positions read below, up to 36,
  // are then inside the file.
  ASSERT_GE(file.size(), 22u + 40u);
  EXPECT_EQ(file[4], 1) << "one image";
  EXPECT_EQ(file[6 + 2], 16) << "16 colours";
  EXPECT_EQ(file[22 + 14], 4) << "4 bits a pixel";

  Icon icon;
  ASSERT_TRUE(Decode(file, &icon));
  ASSERT_EQ(icon.image.width, 32);
  ASSERT_EQ(icon.image.height, 32);
  const std::set<std::uint32_t> vga = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // This covers transparent pixels too, so the colours stored under the mask must also come from
  // the 16.
  for (std::uint32_t p : icon.image.pixels) ASSERT_TRUE(vga.count(p)) << std::hex << p;

  // Pixels of the picture the icon was drawn from: corners clear, frame, sky, sun, arrow.
  struct Spot {
    int x, y;
    bool opaque;
    std::uint32_t colour;
  };
  const Spot spots[] = {{0, 0, false, 0},         {31, 31, false, 0},
                        {0, 2, true, 0x000000},   {1, 3, true, 0xFFFF00},
                        {3, 5, true, 0x0000FF},   {8, 10, true, 0xFFFF00},
                        {28, 26, true, 0x808080}, {19, 14, true, 0x000000},
                        {20, 17, true, 0xFFFFFF}, {30, 25, false, 0}};
  for (const Spot& s : spots) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
    EXPECT_EQ(icon.opaque[s.y * 32 + s.x], s.opaque);
    // The colour under a transparent pixel is not compared, as it is never drawn.
    if (s.opaque) {
      EXPECT_EQ(icon.image.at(s.x, s.y), s.colour);
    }
  }
}

TEST(IconTest, DecodesEveryColourDepthAndDrawsOnlyTheOpaquePixels) {
  struct Case {
    unsigned bitCount;
    bool alpha;
  };
  // The two 32-bit cases carry transparency in different places: the first has alpha 0 throughout
  // and relies on the mask, the second has an all-opaque mask and relies on alpha.
  for (const Case c :
       {Case{1, false}, {4, false}, {8, false}, {24, false}, {32, false}, {32, true}}) {
    SCOPED_TRACE(std::to_string(c.bitCount) + (c.alpha ? " with alpha" : ""));
    const Picture picture = Sample(c.bitCount == 1);
    Icon icon;
    ASSERT_TRUE(
        Decode(EncodeIco({{5, 3, c.bitCount, EncodeImage(picture, c.bitCount, c.alpha)}}), &icon));
    // The 5x3 picture at (2, 1) leaves a grey border on all sides, so stray pixels show. This grey
    // is not a colour of the sample, so a transparent pixel drawn by mistake cannot go unnoticed.
    Surface s(9, 6, kGrey);
    DrawIcon(s, s.bounds(), 2, 1, icon);
    EXPECT_TRUE(
        test::SurfacesMatch(s, Expected(picture, 9, 6, 2, 1), 0,
                            "IconDepth" + std::to_string(c.bitCount) + (c.alpha ? "a" : "")));
  }
}

TEST(IconTest, PrefersThe32x32ImageAndSkipsPngImages) {
  Picture small = Sample(false), large = Sample(false);
  large.width = 32, large.height = 32;
  large.colours.assign(32 * 32, Pixel(0, 0, 255));
  large.opaque.assign(32 * 32, true);
  // The PNG signature and four more bytes: enough to be recognised as PNG, with no picture to
  // decode.
  const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0};

  Icon icon;
  // The 32x32 image comes second, so taking the first entry would give a width of 5.
  ASSERT_TRUE(Decode(
      EncodeIco({{5, 3, 4, EncodeImage(small, 4)}, {32, 32, 4, EncodeImage(large, 4)}}), &icon));
  EXPECT_EQ(icon.image.width, 32);
  // Here the entry announcing 32x32 holds PNG data, so the decoder has to pass over it and fall
  // back to the small image.
  ASSERT_TRUE(Decode(EncodeIco({{32, 32, 32, png}, {5, 3, 4, EncodeImage(small, 4)}}), &icon));
  EXPECT_EQ(icon.image.width, 5);
  ASSERT_TRUE(Decode(
      EncodeIco({{5, 3, 8, EncodeImage(small, 8)}, {5, 3, 4, EncodeImage(small, 4)}}), &icon));
  EXPECT_EQ(icon.image.width, 5) << "without a 32x32 image the first one that decodes";
}

TEST(IconTest, RejectsMalformedIcons) {
  // A good icon: directory at 0, its one entry at 6, the image header at 22.
  const Bytes good = EncodeIco({{5, 3, 4, EncodeImage(Sample(false), 4)}});
  Icon check;
  // The unspoiled file must decode, or the rejections below would prove nothing about the spoiled
  // fields.
  ASSERT_TRUE(Decode(good, &check));
  struct Case {
    const char* name;
    std::function<void(Bytes&)> spoil;
  };
  // Some values are picked to get past a simpler check: 0x7ffffffe is even, so only its size can
  // rule it out, and 17 colours is one more than 4 bits can index. The size 40 + 64 ends right
  // after the palette, and "no mask" drops exactly the last 12 bytes while keeping the entry's
  // size consistent with the shorter file.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"short directory", [](Bytes& b) { b.resize(5); }},
      {"reserved set", [](Bytes& b) { b[0] = 1; }},
      {"cursor type", [](Bytes& b) { b[2] = 2; }},
      {"zero entries", [](Bytes& b) { b[4] = 0; }},
      {"entries past the end", [](Bytes& b) { b[4] = 0xff, b[5] = 0xff; }},
      {"entry cut short", [](Bytes& b) { b.resize(6 + 10); }},
      {"offset at the end", [](Bytes& b) { Poke32(b, 18, std::uint32_t(b.size())); }},
      {"offset huge", [](Bytes& b) { Poke32(b, 18, 0xffffffff); }},
      {"size past the end", [](Bytes& b) { Poke32(b, 14, std::uint32_t(b.size())); }},
      {"size huge", [](Bytes& b) { Poke32(b, 14, 0xffffffff); }},
      {"size too small for the bits", [](Bytes& b) { Poke32(b, 14, 40 + 64); }},
      {"core header", [](Bytes& b) { Poke32(b, 22, 12); }},
      {"header size huge", [](Bytes& b) { Poke32(b, 22, 0xffffffff); }},
      {"zero width", [](Bytes& b) { Poke32(b, 26, 0); }},
      {"negative width", [](Bytes& b) { Poke32(b, 26, std::uint32_t(-5)); }},
      {"absurd width", [](Bytes& b) { Poke32(b, 26, 0x7fffffff); }},
      {"zero height", [](Bytes& b) { Poke32(b, 30, 0); }},
      {"odd height", [](Bytes& b) { Poke32(b, 30, 5); }},
      {"negative height", [](Bytes& b) { Poke32(b, 30, std::uint32_t(-6)); }},
      {"absurd height", [](Bytes& b) { Poke32(b, 30, 0x7ffffffe); }},
      {"no planes", [](Bytes& b) { b[34] = 0; }},
      {"2 bits a pixel", [](Bytes& b) { b[36] = 2; }},
      {"16 bits a pixel", [](Bytes& b) { b[36] = 16; }},
      {"compressed", [](Bytes& b) { b[38] = 2; }},
      {"too many colours", [](Bytes& b) { Poke32(b, 22 + 32, 17); }},
      {"colour count huge", [](Bytes& b) { Poke32(b, 22 + 32, 0xffffffff); }},
      {"no mask",
       [](Bytes& b) { b.resize(b.size() - 12), Poke32(b, 14, std::uint32_t(b.size() - 22)); }},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so damage does not add up from one case to the next.
    Bytes bytes = good;
    c.spoil(bytes);
    Icon icon;
    EXPECT_FALSE(Decode(bytes, &icon)) << c.name;
  }
  // A null pointer must be refused even when the length claims 100 bytes.
  EXPECT_FALSE(DecodeIco(nullptr, 100, &check));
}

TEST(IconTest, EveryTruncationOfTheProgramIconIsRejected) {
  Bytes file;
  ASSERT_TRUE(test::LoadFileBytes(kIconFile, &file)) << kIconFile;
  // This needs image data that reaches the file's last byte; with unused bytes at the end, a
  // slightly shortened file would still decode. The loop starts with an empty file and stops one
  // byte short of the whole.
  for (std::size_t size = 0; size < file.size(); ++size) {
    Icon icon;
    EXPECT_FALSE(Decode(Bytes(file.begin(), file.begin() + std::ptrdiff_t(size)), &icon)) << size;
  }
}

// A clipped icon must look exactly like the icon drawn unclipped on a larger surface, seen
// through the clip.
TEST(IconTest, ClippingShowsTheUnclippedIconThroughTheClip) {
  Bytes file;
  ASSERT_TRUE(test::LoadFileBytes(kIconFile, &file)) << kIconFile;
  Icon icon;
  ASSERT_TRUE(Decode(file, &icon));
  struct Case {
    const char* name;
    int x, y;
    Rect clip;
  };
  const Rect all{0, 0, 40, 30};
  // The surface has 30 rows and the icon 32, so even "inside" loses its two bottom rows. In
  // "far_away", adding the icon's width to x would overflow an int.
  const Case cases[] = {
      {"inside", 4, 0, all},
      {"off_left_top", -10, -5, all},
      {"off_right_bottom", 20, 20, all},
      {"small_clip", 2, 2, {10, 8, 25, 20}},
      {"far_away", INT_MAX - 5, INT_MIN + 5, all},
      {"empty_clip", 4, 0, {30, 30, 5, 5}},
  };
  const int margin = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface expected(40, 30, kGrey);
    // Far positions skip the reference drawing, because c.x + margin would itself overflow.
    // Positions outside this range put a 32-pixel icon wholly off the surface, so plain grey is
    // the right expectation.
    if (c.x > -margin && c.x < 40 + margin && c.y > -margin && c.y < 30 + margin) {
      Surface big(40 + 2 * margin, 30 + 2 * margin, kGrey);
      DrawIcon(big, big.bounds(), c.x + margin, c.y + margin, icon);
      // An inverted clip such as {30, 30, 5, 5} gives the loops nothing to copy, so the surface is
      // expected to stay grey.
      const Rect seen = Intersect(c.clip, expected.bounds());
      for (int y = seen.top; y < seen.bottom; ++y)
        for (int x = seen.left; x < seen.right; ++x)
          expected.row(y)[x] = big.at(x + margin, y + margin);
    }
    Surface actual(40, 30, kGrey);
    DrawIcon(actual, c.clip, c.x, c.y, icon);
    EXPECT_TRUE(test::SurfacesMatch(actual, expected, 0, std::string("IconClip_") + c.name));
  }
}

}  // namespace
}  // namespace dovra::engine
