// The decoding pipeline on libvips: the picture's header is read first, so that an unknown
// format, a loader we don't trust or a decompression bomb is turned down before a pixel is
// decoded; then vips_thumbnail decodes, shrinking on load where the format allows (JPEG by
// up to 8 times), turns the picture upright by its orientation tag, moves it into sRGB through
// its colour profile and resizes with a Lanczos filter; the background goes under what is
// left transparent.
#include "decode.h"

#include <vips/vips8>

#include <array>
#include <cstring>

#include "vips_session.h"

namespace dovra::import {
namespace {

using vips::VError;
using vips::VImage;

// The bytes as libvips holds them, without a copy; they outlive every image made from them.
struct Blob {
  VipsBlob* blob;
  ~Blob() { vips_area_unref(VIPS_AREA(blob)); }
};

const char kFormats[] = "PNG, JPEG, WebP, TIFF, GIF, HEIF, JPEG XL or BMP";

// The loaders that read author's pictures. libvips also reads PDF pages, matrices and its own
// formats, and its ImageMagick module reads many more; those are turned down as no pictures
// for a page, and ImageMagick is asked only for BMP files, which libvips doesn't read itself.
bool Trusted(const std::string& loader, std::span<const std::uint8_t> bytes) {
  static constexpr std::array kOwn = {"VipsForeignLoadJpeg", "VipsForeignLoadPng",
                                      "VipsForeignLoadWebp", "VipsForeignLoadTiff",
                                      "VipsForeignLoadNsgif", "VipsForeignLoadGif",
                                      "VipsForeignLoadHeif", "VipsForeignLoadJxl"};
  for (const char* prefix : kOwn) {
    if (loader.starts_with(prefix)) return true;
  }
  return loader.starts_with("VipsForeignLoadMagick") && bytes.size() >= 2 && bytes[0] == 'B' &&
         bytes[1] == 'M';
}

std::string UnknownFormat(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    return "is a BMP file, which this libvips reads only through its ImageMagick module, and "
           "that is not installed";
  }
  return std::string("is not a picture dovra-import reads (") + kFormats + ")";
}

std::string Size(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The header's problem for this fit, or empty: too many pixels, or too large to keep.
std::string HeaderProblem(const VImage& header, Fit fit) {
  const int width = header.width(), height = header.height();
  if (double(width) * height > kMostPixels) {
    return "says it is " + Size(width, height) + " pixels, more than the " +
           std::to_string(int(kMostPixels / 1e6)) + " megapixels a picture may have";
  }
  const bool turned = vips_image_get_orientation_swap(header.get_image());
  const int uprightWidth = turned ? height : width, uprightHeight = turned ? width : height;
  if (fit == Fit::kKeep && (uprightWidth > kPageWidth || uprightHeight > kPageHeight)) {
    return "is " + Size(uprightWidth, uprightHeight) + ", larger than the show's " +
           Size(kPageWidth, kPageHeight) + " window: --keep can't keep it; use --fit or --fill";
  }
  return "";
}

// vips_thumbnail's settings. The box is given as the picture will stand upright; thumbnail
// turns it to match the stored pixels. A kept picture is asked for at its own size, which
// thumbnail leaves alone. The profiles are named only for a picture that carries one (or is
// CMYK, which has no meaning without one): a picture without a profile is taken to be sRGB
// already, and sending it through the profiles would shift its greys by a level or two.
vips::VOption* ThumbnailOptions(const VImage& header, Fit fit) {
  // libvips 8.14 hands thumbnail's own fail_on to no loader; as a loader option it works.
  vips::VOption* o = VImage::option()->set("option_string", "fail_on=truncated");
  const bool turned = vips_image_get_orientation_swap(header.get_image());
  if (fit == Fit::kKeep) {
    o->set("height", turned ? header.width() : header.height())
        ->set("size", VIPS_SIZE_DOWN);
  } else {
    o->set("height", kPageHeight)->set("size", VIPS_SIZE_BOTH);
  }
  if (fit == Fit::kFill) o->set("crop", VIPS_INTERESTING_CENTRE);
  const bool cmyk = header.interpretation() == VIPS_INTERPRETATION_CMYK;
  if (header.get_typeof(VIPS_META_ICC_NAME) != 0 || cmyk) o->set("export_profile", "srgb");
  if (cmyk) o->set("import_profile", "cmyk");
  return o;
}

int ThumbnailWidth(const VImage& header, Fit fit) {
  if (fit != Fit::kKeep) return kPageWidth;
  return vips_image_get_orientation_swap(header.get_image()) ? header.height() : header.width();
}

// Three 8-bit sRGB bands, with the background under what was transparent.
VImage Opaque(VImage page, Colour background) {
  page = page.colourspace(VIPS_INTERPRETATION_sRGB);
  if (page.has_alpha()) {
    page = page.flatten(VImage::option()->set(
        "background", std::vector<double>{double(background.r), double(background.g),
                                          double(background.b)}));
  }
  page = page.cast(VIPS_FORMAT_UCHAR);
  if (page.bands() > 3) page = page.extract_band(0, VImage::option()->set("n", 3));
  return page;
}

bool Decode(std::span<const std::uint8_t> bytes, const ImportOptions& options,
            RgbPicture* page, std::string* error) {
  VImage header = VImage::new_from_buffer(bytes.data(), bytes.size(), "",
                                          VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
  *error = HeaderProblem(header, options.fit);
  if (!error->empty()) return false;
  Blob blob{vips_blob_new(nullptr, bytes.data(), bytes.size())};
  VImage picture = VImage::thumbnail_buffer(blob.blob, ThumbnailWidth(header, options.fit),
                                            ThumbnailOptions(header, options.fit));
  picture = Opaque(picture, options.background);
  if (picture.bands() != 3) {
    *error = "has " + std::to_string(picture.bands()) + " colour bands, which can't be shown";
    return false;
  }
  std::size_t size = 0;
  void* pixels = picture.write_to_memory(&size);
  page->width = picture.width();
  page->height = picture.height();
  page->rgb.assign(static_cast<std::uint8_t*>(pixels), static_cast<std::uint8_t*>(pixels) + size);
  g_free(pixels);
  return true;
}

}  // namespace

bool DecodePage(std::span<const std::uint8_t> bytes, const ImportOptions& options,
                RgbPicture* page, std::string* error) {
  if (bytes.empty()) {
    *error = "is an empty file";
    return false;
  }
  vips_error_clear();
  const char* loader = vips_foreign_find_load_buffer(bytes.data(), bytes.size());
  if (loader == nullptr || !Trusted(loader, bytes)) {
    vips_error_clear();
    *error = UnknownFormat(bytes);
    return false;
  }
  try {
    return Decode(bytes, options, page, error);
  } catch (const VError& e) {
    *error = "can't be read, damaged or cut short (" + VipsReason(e.what()) + ")";
    vips_error_clear();
    return false;
  }
}

}  // namespace dovra::import
