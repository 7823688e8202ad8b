// make_demo: draws the bundled demo show, "A walk through the solar system", and writes its
// pictures and its script.
//
//   make_demo OUT_DIR [--preview PREVIEW_DIR]
//
// Writes one BMP file per page and dovra.ini into OUT_DIR. The hotspots in the script come
// from the same rectangles the buttons were drawn from. Every file is read back through the
// engine's decoder and must show the picture as drawn. With --preview, each page is also
// written as PREVIEW_DIR/NAME.png, the window as the player shows it (from the file read
// back), and NAME-spots.png, the same with every hotspot outlined.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "demo/bmp_file.h"
#include "demo/lettering.h"
#include "demo/pages.h"
#include "demo/read_back.h"
#include "png/png_file.h"

namespace {

using demo::BmpKind;
using demo::PageArt;

struct DemoPicture {
  int page;
  const char* file;  // lower case, at most 12 characters, as the script keeps them
  BmpKind kind;
  PageArt (*draw)();
};

const DemoPicture kPictures[] = {
    {0, "menu.bmp", BmpKind::kRle8, demo::DrawMenuPage},
    {1, "sun.bmp", BmpKind::kTrue, demo::DrawSunPage},
    {2, "inner.bmp", BmpKind::kRle8, demo::DrawInnerPage},
    {3, "earth.bmp", BmpKind::kColours16, demo::DrawEarthPage},
    {4, "giants.bmp", BmpKind::kColours256, demo::DrawGiantsPage},
    {5, "orbits.bmp", BmpKind::kMono, demo::DrawOrbitsPage},
};

constexpr demo::Colour kWindowGrey = demo::Rgb(192, 192, 192);
constexpr demo::Colour kOutline = demo::Rgb(255, 0, 255);

bool Fail(const std::string& message) {
  std::fprintf(stderr, "make_demo: %s\n", message.c_str());
  return false;
}

// What the script and the player need of a page: a short lower-case name, a picture inside
// the window, and no more hotspots than a page line holds, each inside the picture.
bool CheckPage(const DemoPicture& p, const PageArt& art) {
  const std::string name = p.file;
  if (name.size() > 12) return Fail(name + ": the script keeps only 12 characters of a name");
  for (char c : name) {
    if (std::isupper(static_cast<unsigned char>(c))) return Fail(name + ": names are lower case");
  }
  const demo::Rect placed{art.x, art.y, art.x + art.picture.width, art.y + art.picture.height};
  if (placed.left < 0 || placed.top < 0 || placed.right > demo::kWindowWidth ||
      placed.bottom > demo::kWindowHeight) {
    return Fail(name + ": the picture does not fit in the window");
  }
  if (art.hotspots.size() > std::size_t(demo::kMaxHotspots))
    return Fail(name + ": too many hotspots");
  for (const demo::Hotspot& h : art.hotspots) {
    const demo::Rect inside = dovra::engine::Intersect(h.area, placed);
    if (inside.left != h.area.left || inside.top != h.area.top || inside.right != h.area.right ||
        inside.bottom != h.area.bottom || h.area.empty()) {
      return Fail(name + ": a hotspot lies outside the picture");
    }
  }
  return true;
}

// Reads the written file back through the engine and holds it to the picture as drawn: a
// fault in the file's layout, its colour table or its run-length codes shows as a mismatch.
bool ReadBack(const std::string& path, const PageArt& art, BmpKind kind,
              const demo::BmpFacts& facts, demo::Surface* decoded) {
  std::string error;
  if (!demo::DecodeBmpFile(path, decoded, &error)) return Fail(error);
  if (decoded->pixels != demo::ExpectedPicture(art.picture, kind, facts.table).pixels) {
    return Fail(path + ": the file does not read back as the picture was drawn");
  }
  return true;
}

// The window as the player paints the page: the grey background with the decoded picture at
// its place, written once as it is and once with every hotspot's pixels outlined.
bool WritePreviews(const std::string& dir, const DemoPicture& p, const PageArt& art,
                   const demo::Surface& decoded) {
  demo::Surface window(demo::kWindowWidth, demo::kWindowHeight, kWindowGrey);
  for (int y = 0; y < decoded.height; ++y) {
    std::copy(decoded.row(y), decoded.row(y) + decoded.width, window.row(art.y + y) + art.x);
  }
  const std::string stem = dir + "/" + std::string(p.file, std::strlen(p.file) - 4);
  if (!dovra::WritePng(window, stem + ".png")) return Fail("cannot write " + stem + ".png");
  for (const demo::Hotspot& h : art.hotspots) demo::Frame(window, h.area, kOutline);
  if (!dovra::WritePng(window, stem + "-spots.png")) {
    return Fail("cannot write " + stem + "-spots.png");
  }
  return true;
}

bool MakePage(const DemoPicture& p, const std::string& outDir, const std::string& previewDir,
              std::string* script) {
  const PageArt art = p.draw();
  if (!CheckPage(p, art)) return false;
  const std::string path = outDir + "/" + p.file;
  demo::BmpFacts facts;
  std::string error;
  if (!demo::WriteBmp(path, art.picture, p.kind, art.palette, &facts, &error)) {
    return Fail(std::string(p.file) + ": " + error);
  }
  demo::Surface decoded;
  if (!ReadBack(path, art, p.kind, facts, &decoded)) return false;
  std::printf("%-11s %3d x %3d at (%3d, %3d)  %-10s %3zu colours %8zu bytes  %zu hotspots\n",
              p.file, art.picture.width, art.picture.height, art.x, art.y,
              demo::BmpKindName(p.kind), facts.table.size(), facts.fileBytes, art.hotspots.size());
  *script += demo::ScriptLine(p.page, p.file, art) + "\n";
  return previewDir.empty() || WritePreviews(previewDir, p, art, decoded);
}

bool WriteScript(const std::string& path, const std::string& script) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << script;
  out.close();
  return bool(out) || Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, previewDir;
  if (argc == 2) {
    outDir = argv[1];
  } else if (argc == 4 && std::strcmp(argv[2], "--preview") == 0) {
    outDir = argv[1];
    previewDir = argv[3];
  } else {
    std::fprintf(stderr, "usage: make_demo OUT_DIR [--preview PREVIEW_DIR]\n");
    return 2;
  }
  std::string error;
  if (!demo::LoadLettering(&error)) {
    Fail(error);
    return 1;
  }
  std::string script;
  for (const DemoPicture& p : kPictures) {
    if (!MakePage(p, outDir, previewDir, &script)) return 1;
  }
  if (!WriteScript(outDir + "/dovra.ini", script)) return 1;
  std::printf("\n%s", script.c_str());
  return 0;
}
