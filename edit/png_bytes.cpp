// libpng writing into a string instead of a file.
#include "png_bytes.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <vector>

namespace dovra::edit {
namespace {

static_assert(std::endian::native == std::endian::little, "rows are written as B, G, R, X bytes");

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

// libpng reports errors by longjmp; everything with a destructor lives outside this function.
bool Encode(const engine::Surface& s, std::vector<png_bytep>* rows, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, Append, Flush);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_write_image(png, rows->data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string PngBytes(const engine::Surface& surface) {
  if (surface.width <= 0 || surface.height <= 0) return "";
  std::vector<png_bytep> rows(std::size_t(surface.height));
  for (int y = 0; y < surface.height; ++y) {
    rows[std::size_t(y)] =
        reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(surface.row(y)));
  }
  std::string out;
  if (!Encode(surface, &rows, &out)) return "";
  return out;
}

}  // namespace dovra::edit
