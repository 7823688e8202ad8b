// Quantising through libvips's PNG saver, and reading its palette PNG back with libpng.
#include "palette.h"

#include <png.h>
#include <vips/vips8>

#include <algorithm>

#include "vips_session.h"

namespace dovra::import {
namespace {

using vips::VError;
using vips::VImage;

// Where a PNG file's colour type lies: signature, IHDR's length and type, width, height and
// bit depth before it.
constexpr std::size_t kColourTypeAt = 8 + 4 + 4 + 4 + 4 + 1;

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (count > r->size - r->at) png_error(png, "cut short");
  std::copy_n(r->data + r->at, count, out);
  r->at += count;
}

// What the PNG holds: a palette and one index a pixel. libpng reports errors by longjmp, so
// everything with a destructor lives outside this function.
bool ReadPalettePng(Reader* reader, IndexedPicture* out, std::vector<png_bytep>* rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, reader, ReadFromMemory);
  png_read_info(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_PLTE(png, info, &colours, &count) == 0 ||
      png_get_image_width(png, info) != png_uint_32(out->width) ||
      png_get_image_height(png, info) != png_uint_32(out->height)) {
    png_error(png, "no palette");
  }
  png_set_packing(png);  // indices below 8 bits come one a byte
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  out->palette.clear();
  for (int i = 0; i < count; ++i)
    out->palette.push_back(std::uint32_t(colours[i].red) << 16 | colours[i].green << 8 |
                           colours[i].blue);
  out->indices.assign(std::size_t(out->width) * out->height, 0);
  rows->resize(std::size_t(out->height));
  for (int y = 0; y < out->height; ++y)
    (*rows)[std::size_t(y)] = out->indices.data() + std::size_t(y) * out->width;
  png_read_image(png, rows->data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool IndicesInPalette(const IndexedPicture& p) {
  return std::all_of(p.indices.begin(), p.indices.end(),
                     [&](std::uint8_t i) { return i < p.palette.size(); });
}

}  // namespace

int PaletteBits(int colours) {
  switch (colours) {
    case 2: return 1;
    case 16: return 4;
    case 256: return 8;
    default: return 0;
  }
}

bool QuantisePage(const RgbPicture& page, int colours, IndexedPicture* out, std::string* error) {
  out->width = page.width;
  out->height = page.height;
  out->bitCount = PaletteBits(colours);
  VipsBlob* saved = nullptr;
  try {
    VImage image = VImage::new_from_memory(const_cast<std::uint8_t*>(page.rgb.data()),
                                           page.rgb.size(), page.width, page.height, 3,
                                           VIPS_FORMAT_UCHAR);
    saved = image.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
                .pngsave_buffer(VImage::option()
                                    ->set("palette", true)
                                    ->set("bitdepth", out->bitCount)
                                    ->set("compression", 1)
                                    ->set("strip", true));
  } catch (const VError& e) {
    *error = "can't be given a palette (" + VipsReason(e.what()) + ")";
    vips_error_clear();
    return false;
  }
  Reader reader{static_cast<const std::uint8_t*>(VIPS_AREA(saved)->data), VIPS_AREA(saved)->length};
  // Without a quantiser libvips saves in full colour, silently.
  const bool quantised = reader.size > kColourTypeAt && reader.data[kColourTypeAt] == 3;
  std::vector<png_bytep> rows;
  const bool read = quantised && ReadPalettePng(&reader, out, &rows) && IndicesInPalette(*out);
  vips_area_unref(VIPS_AREA(saved));
  if (!quantised) {
    *error = "can't be given a palette: this libvips was built without a quantiser "
             "(libimagequant); leave out --colours for a 24-bit picture";
  } else if (!read) {
    *error = "can't be given a palette: libvips's palette PNG can't be read back";
  }
  return read;
}

}  // namespace dovra::import
