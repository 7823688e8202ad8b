// Reading the show's pictures through the player's own calls: OpenFile finds them, LoadDibFile
// reads them, the header queries measure them, and PaintPage paints them.
#include <sys/stat.h>

#include <cstring>

#include "bitmap/dib_file.h"
#include "bitmap/dib_header.h"
#include "engine/dib_format.h"
#include "page_render.h"
#include "show/load_script.h"
#include "show_facts.h"

namespace dovra::check {
namespace {

constexpr std::size_t kFileHeaderSize = sizeof(BITMAPFILEHEADER);

std::string KindOf(const unsigned char* b, UINT n) {
  if (n >= 4 && std::memcmp(b, "\x89PNG", 4) == 0) return "PNG";
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return "JPEG";
  if (n >= 4 && std::memcmp(b, "GIF8", 4) == 0) return "GIF";
  return "";
}

// What stands under `name` that OpenFile could not open, said as the finding says it; empty
// when nothing is there by that name.
std::string WhatIsThere(const char* name) {
  struct stat info;
  if (::stat(name, &info) != 0) return "";
  if (S_ISDIR(info.st_mode)) return "is a folder, not a picture file";
  if (!S_ISREG(info.st_mode)) return "is not a plain file (a device or a FIFO)";
  return "is a file this user may not read (its permissions)";
}

// Opens the picture as LoadDibFile does and looks at its first bytes.
void Probe(const char* name, PictureFacts* p) {
  OFSTRUCT info;
  HFILE file = OpenFile(name, &info, OF_READ);
  if (file == HFILE_ERROR) {
    p->notOpened = WhatIsThere(name);
    return;
  }
  p->found = true;
  p->foundAs = info.szPathName;
  p->length = _filelength(file);
  unsigned char head[kFileHeaderSize] = {};
  UINT got = _lread(file, head, sizeof head);
  _lclose(file);
  if (got == UINT(-1)) got = 0;
  p->otherKind = KindOf(head, got);
  // A file too long for the length the show measures (2 GiB or more) is refused by the player
  // before it looks at a byte, as silently as a picture no memory can hold: such a file
  // counts as a bitmap that can't be read, whatever it starts with.
  p->bitmap = p->length < 0 ||
              (p->length >= long(kFileHeaderSize) && got >= 2 && head[0] == 'B' && head[1] == 'M');
  if (got >= kFileHeaderSize) {
    BITMAPFILEHEADER fileHeader;
    std::memcpy(&fileHeader, head, sizeof fileHeader);
    p->bitsAt = fileHeader.bfOffBits;
  }
}

// What the header queries make of the block LoadDibFile reads.
void Measure(const char* name, PictureFacts* p) {
  HGLOBAL block = LoadDibFile(name);
  if (block == 0) return;
  const char* header = static_cast<const char*>(GlobalLock(block));
  DWORD size = GlobalSize(block);
  p->loaded = header != nullptr;
  p->headerSize = DibHeaderSizeInBlock(header, size);
  p->bitCount = DibBitCountInBlock(header, size);
  p->compression = DibCompressionInBlock(header, size);
  p->width = DibWidthInBlock(header, size);
  p->height = DibHeightInBlock(header, size);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(header);
  engine::dib::DibFormat format;
  p->drawable = header != nullptr && engine::dib::ReadDibFormat({bytes, bytes + size}, &format);
  const char* bits = DibPixelBitsInBlock(header, size);
  p->bitsFound = bits ? std::uint32_t(kFileHeaderSize + (bits - header)) : std::uint32_t(size);
  GlobalUnlock(block);
  GlobalFree(block);
}

}  // namespace

bool Defined(const ShowFacts& facts, int page) {
  return page >= 0 && page < PAGE_COUNT && PageRecordDefined(&facts.pages[page]);
}

void GatherPictureFacts(const Page& page, PictureFacts* p) {
  Probe(page.file, p);
  if (!p->bitmap) return;
  Measure(page.file, p);
  p->painted = std::make_shared<const engine::Surface>(RenderPage(page));
}

void GatherShowFacts(ShowFacts* facts) {
  GatherShowFacts(facts, OpenScriptFile(ScriptOpenStyle()), GatherPictureFacts);
}

void GatherShowFacts(ShowFacts* facts, const ScriptFile& file, const PictureGatherer& gather) {
  facts->script = ReadScript(file, facts->pages.data());
  for (const LineRecord& r : facts->script.lines) {
    if (r.action == SCRIPT_PAGE) facts->pageLine[r.page] = &r;
  }
  for (int n = 0; n < PAGE_COUNT; ++n) {
    if (Defined(*facts, n)) gather(facts->pages[n], &facts->pictures[n]);
  }
}

}  // namespace dovra::check
