// What goes wrong with a page's picture: missing, not a BMP, a header the player reads
// otherwise than every other viewer, a file shorter than its header says, or a place that
// puts it partly or wholly outside the window.
#include "bitmap/dib_header.h"
#include "import/import_picture.h"
#include "import/page_name.h"
#include "page_render.h"
#include "show_findings.h"

namespace dovra::check {
namespace {

std::string Quoted(const std::string& s) {
  return "\"" + Shown(s) + "\"";
}

// The advice that fixes the picture: the importer's own command line, to be run in the show's
// folder, which rewrites it in place as one the player draws. A picture that fits the window
// keeps its size, since the script places it; a larger one is fitted to the window. A name no
// page may have can't be kept: the importer is given the free name it would pick, and the
// script must then name that.
std::string Fix(const PictureFacts& p, const std::string& name) {
  import::ImportOptions options;
  bool fits = p.width > 0 && p.width <= kWindow.width() && std::abs(p.height) <= kWindow.height();
  options.fit = fits ? import::Fit::kKeep : import::Fit::kFit;
  const std::string path = p.foundAs.empty() ? name : p.foundAs;
  std::string line = import::FixCommandLine(path, options);
  if (!line.empty()) return "fix it in the show's folder with `" + line + "`";
  import::ImportRequest request;
  request.picture = path;
  request.options = options;
  std::string unused;
  request.name = import::FreeName(".", import::BaseFromPicture(path), &unused);
  line = "fix it in the show's folder with `" + import::ImportCommandLine(request) + "`";
  if (request.name.empty()) return line;
  return line + ", then name " + Quoted(request.name) + " on the page's line in place of " +
         Quoted(name);
}

// What the visitor sees, as the player's paint drew it.
std::string Seen(const PictureFacts& p) {
  return p.painted && DrawsAnything(*p.painted)
             ? "a picture read by other rules than the file was written by"
             : "only the window's grey";
}

std::uint32_t RowBytes(const PictureFacts& p) {
  return std::uint32_t(((long long)(p.width) * p.bitCount + 31) / 32 * 4);
}

// False when the header is one the player reads by other rules, so that its sizes mean nothing.
bool AddHeader(const std::string& name, const PictureFacts& p, Place at, Findings* f) {
  if (!DibHeaderSizeKnown(p.headerSize)) {
    f->Add(at.line, at.column, Kind::kHeaderSize,
           Quoted(name) + " has a " + std::to_string(p.headerSize) +
               "-byte header, which the player reads as an old 12-byte core header: the "
               "visitor sees " +
               Seen(p) + "; " + Fix(p, name));
    return false;
  }
  if (!p.drawable && p.width > 0 && p.height != 0 && p.compression != 3) {
    f->Add(at.line, at.column, Kind::kPixelFormat,
           Quoted(name) + " has " + std::to_string(p.bitCount) + " bits a pixel and compression " +
               std::to_string(p.compression) +
               ", which the player does not draw: the visitor sees only grey; save it again as "
               "a BMP of 1, 4, 8 or 24 bits, uncompressed");
    return false;
  }
  if (p.compression == 3) {
    f->Add(at.line, at.column, Kind::kBitFields,
           Quoted(name) + " uses bit fields, which the player does not apply: the visitor sees " +
               Seen(p) + "; " + Fix(p, name));
  }
  if (p.bitsAt != p.bitsFound) {
    f->Add(at.line, at.column, Kind::kBitsOffset,
           Quoted(name) + " keeps its pixel bits at byte " + std::to_string(p.bitsAt) +
               ", but the player reads them right after the colour table, at byte " +
               std::to_string(p.bitsFound) + ": the picture comes out shifted; " + Fix(p, name));
  }
  bool plain = p.compression == 0 || p.compression == 3;
  long long needed = (long long)p.bitsFound + (long long)RowBytes(p) * std::abs(p.height);
  if (plain && p.bitCount > 0 && needed > p.length) {
    f->Add(at.line, at.column, Kind::kShortFile,
           Quoted(name) + " is shorter than its header promises (" + std::to_string(p.length) +
               " of " + std::to_string(needed) +
               " bytes): the rows that are missing come out blank; save the picture again");
  }
  return true;
}

void AddPosition(const Page& page, const PictureFacts& p, Place at, Findings* f) {
  long left = page.x, top = page.y, right = left + p.width, bottom = top + std::abs(p.height);
  std::string size = std::to_string(p.width) + " x " + std::to_string(std::abs(p.height));
  if (p.width <= 0 || p.height == 0) {
    f->Add(at.line, at.column, Kind::kPictureOutside,
           "the " + size + " picture has no pixels to show: the visitor sees only grey");
  } else if (right <= 0 || bottom <= 0 || left >= kWindow.right || top >= kWindow.bottom) {
    f->Add(at.line, at.column, Kind::kPictureOutside,
           "at (" + std::to_string(left) + ", " + std::to_string(top) + ") the " + size +
               " picture lies wholly outside the 640 x 480 window: the visitor sees only grey");
  } else if (left < 0 || top < 0 || right > kWindow.right || bottom > kWindow.bottom) {
    f->Add(at.line, at.column, Kind::kPictureCut,
           "at (" + std::to_string(left) + ", " + std::to_string(top) + ") the " + size +
               " picture reaches beyond the 640 x 480 window: what lies outside is cut off");
  }
}

void AddPicture(const ShowFacts& facts, int n, Findings* f) {
  const PictureFacts& p = facts.pictures[n];
  const std::string name = facts.pages[n].file;
  Place at = PlaceOf(facts, n, 2);
  if (!p.found) {
    std::string what =
        p.notOpened.empty() ? "is not in the folder (nor under another case)" : p.notOpened;
    f->Add(at.line, at.column, Kind::kPictureMissing,
           "picture " + Quoted(name) + " " + what + ": the visitor gets \"OpenFile() failed!\"");
    return;
  }
  if (p.foundAs != name) {
    f->Add(at.line, at.column, Kind::kPictureCase,
           "picture " + Quoted(name) + " is found as " + Quoted(p.foundAs) +
               ", as the player finds names without regard to case");
  }
  if (!p.bitmap) {
    std::string kind =
        p.otherKind.empty() ? "not a BMP file" : "a " + p.otherKind + " file, not a BMP";
    f->Add(at.line, at.column, Kind::kNotBmp,
           Quoted(name) + " is " + kind + ": the visitor gets \"File is not a DIB!\"" +
               (p.otherKind.empty() ? "" : "; " + Fix(p, name)));
    return;
  }
  if (!p.loaded) {
    f->Add(at.line, at.column, Kind::kPictureUnread,
           Quoted(name) + " can't be read into memory (" +
               (p.length < 0 ? std::string("2 GiB or more") : std::to_string(p.length) + " bytes") +
               "): the visitor sees only grey; make the picture smaller");
    return;
  }
  if (AddHeader(name, p, at, f)) AddPosition(facts.pages[n], p, PlaceOf(facts, n, 3), f);
}

}  // namespace

Place PlaceOf(const ShowFacts& facts, int page, int word) {
  const LineRecord* r = page >= 0 && page < PAGE_COUNT ? facts.pageLine[page] : nullptr;
  if (r == nullptr) return {};
  return {r->line, ColumnOf(*r, std::size_t(word))};
}

void AddPictureFindings(const ShowFacts& facts, Findings* findings) {
  for (int n = 0; n < PAGE_COUNT; ++n) {
    if (Defined(facts, n)) AddPicture(facts, n, findings);
  }
}

}  // namespace dovra::check
