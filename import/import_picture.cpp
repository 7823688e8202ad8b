// One import from start to end: the request checked, the picture read and decoded, given a
// palette when asked, laid out as a BMP file, named, written. Each step says why it failed,
// and the file is the last thing made, so a failure anywhere writes nothing.
#include "import_picture.h"

#include <mutex>

#include "bmp_file.h"
#include "decode.h"
#include "new_file.h"
#include "page_name.h"
#include "palette.h"
#include "picture_bytes.h"
#include "vips_session.h"

namespace dovra::import {
namespace {

std::string RequestProblem(const ImportRequest& r) {
  if (r.options.colours != 0 && PaletteBits(r.options.colours) == 0)
    return "--colours takes 2, 16 or 256, not " + std::to_string(r.options.colours);
  if (!r.name.empty()) return NameProblem(r.name);
  return "";
}

bool Bytes(const ImportRequest& r, std::vector<std::uint8_t>* owned,
           std::span<const std::uint8_t>* bytes, std::string* error) {
  if (r.bytes) {
    *bytes = *r.bytes;
    *error = SizeProblem(bytes->size());
    return error->empty();
  }
  if (!ReadPictureFile(r.picture, owned, error)) return false;
  *bytes = *owned;
  return true;
}

bmp::Bytes PageFile(const RgbPicture& page, int colours, std::string* error) {
  if (colours == 0) return RgbBmpFile(page);
  IndexedPicture indexed;
  if (!QuantisePage(page, colours, &indexed, error)) return {};
  return IndexedBmpFile(indexed);
}

// The name asked for, unless a file in the folder has it in some case; else a free one.
std::string PageName(const ImportRequest& r, std::string* error) {
  if (r.name.empty()) return FreeName(r.folder, BaseFromPicture(r.picture), error);
  const std::string existing = FileNamed(r.folder, r.name);
  if (existing.empty()) return r.name;
  *error = InFolder(r.folder, existing) + " is already there" +
           (existing == r.name ? "" : " (under another case, which the show doesn't tell apart)") +
           "; give another name with --name, or move it away first";
  return "";
}

ImportResult Import(const ImportRequest& r) {
  ImportResult result;
  result.error = RequestProblem(r);
  if (!result.error.empty()) return result;
  if (!StartVips()) return {"", "libvips could not be started"};
  std::vector<std::uint8_t> owned;
  std::span<const std::uint8_t> bytes;
  RgbPicture page;
  if (!Bytes(r, &owned, &bytes, &result.error) ||
      !DecodePage(bytes, r.options, &page, &result.error)) {
    return result;
  }
  const bmp::Bytes file = PageFile(page, r.options.colours, &result.error);
  if (!result.error.empty()) return result;
  const std::string name = PageName(r, &result.error);
  if (!result.error.empty()) return result;
  if (WriteNewFile(r.folder, name, file, &result.error)) result.name = name;
  return result;
}

}  // namespace

ImportResult ImportPicture(const ImportRequest& request) {
  // libvips keeps one error text for the whole process; imports take turns so that each
  // reads its own.
  static std::mutex turns;
  std::lock_guard<std::mutex> turn(turns);
  return Import(request);
}

}  // namespace dovra::import
