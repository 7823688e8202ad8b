// PNG files of surfaces through libpng. The files are plain 8-bit RGB; reading accepts any
// colour type and bit depth and keeps the stored values as they are (no gamma correction),
// so pictures compare by the numbers in the file.
#include "png/png_file.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <memory>
#include <vector>

namespace dovra {
namespace {

using engine::Surface;

static_assert(std::endian::native == std::endian::little, "rows are read as B, G, R, X bytes");

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The settings that turn every PNG into 8-bit B, G, R, X bytes: 0x00RRGGBB words on a
// little-endian machine once the filler byte is masked off.
void AskForBgrx(png_structp png, png_infop info) {
  png_byte type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_expand(png);  // low-bit grey to 8 bits, and tRNS to an alpha channel
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// libpng reports errors by longjmp; everything with a destructor lives outside this function.
bool ReadInto(std::FILE* file, Surface* out, std::vector<png_bytep>* rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15) png_error(png, "size");
  AskForBgrx(png, info);
  if (png_get_rowbytes(png, info) != width * 4) png_error(png, "layout");
  *out = Surface(int(width), int(height));
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    (*rows)[y] = reinterpret_cast<png_bytep>(out->row(int(y)));
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool WriteFrom(std::FILE* file, const Surface& s, std::vector<png_bytep>* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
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

bool ReadPng(const std::string& path, Surface* out) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  Surface picture;
  std::vector<png_bytep> rows;
  if (!ReadInto(file.get(), &picture, &rows)) return false;
  for (std::uint32_t& p : picture.pixels) p &= 0xFFFFFF;
  *out = std::move(picture);
  return true;
}

bool WritePng(const Surface& surface, const std::string& path) {
  if (surface.width <= 0 || surface.height <= 0) return false;
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  std::vector<png_bytep> rows(std::size_t(surface.height));
  for (int y = 0; y < surface.height; ++y)
    rows[std::size_t(y)] = reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(surface.row(y)));
  bool written = WriteFrom(file.get(), surface, &rows);
  // A full disk shows up only when the buffered bytes are flushed.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace dovra
