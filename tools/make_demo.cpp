// make_demo: draws the bundled demo show, "A walk through the solar system", and writes its
// pictures and its script.
//
//   make_demo OUT_DIR [--preview PREVIEW_DIR]
//
// Writes one BMP file per page and dovra.ini into OUT_DIR. The hotspots in the script come
// from the same rectangles the buttons were drawn from. With --preview, each page is also
// written as PREVIEW_DIR/NAME.png, the window as the player shows it (the BMP file read back
// and decoded by the engine), and NAME-spots.png, the same with every hotspot outlined.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "demo/bmp_file.h"
#include "demo/lettering.h"
#include "demo/pages.h"
#include "engine/dib.h"
#include "engine/png.h"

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

constexpr std::uint32_t kWindowGrey = demo::Rgb(192, 192, 192);
constexpr std::uint32_t kOutline = demo::Rgb(255, 0, 255);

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
  if (art.hotspots.size() > std::size_t(demo::kMaxHotspots)) return Fail(name + ": too many hotspots");
  for (const demo::Hotspot& h : art.hotspots) {
    const demo::Rect inside = dovra::engine::Intersect(h.area, placed);
    if (inside.left != h.area.left || inside.top != h.area.top || inside.right != h.area.right ||
        inside.bottom != h.area.bottom || h.area.empty()) {
      return Fail(name + ": a hotspot lies outside the picture");
    }
  }
  return true;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return bool(in) || in.eof();
}

std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

// The window as the player paints the page: the grey background and the BMP file, read back
// and decoded by the engine, so the preview shows what was written rather than what was meant.
bool RenderWindow(const std::string& bmpPath, const PageArt& art, dovra::engine::Surface* out) {
  std::vector<std::uint8_t> file;
  if (!ReadFile(bmpPath, &file) || file.size() < 54) return Fail("cannot read back " + bmpPath);
  const std::uint32_t offset = Le32(file.data() + 10);
  if (offset >= file.size()) return Fail(bmpPath + ": bits offset past the end");
  *out = dovra::engine::Surface(demo::kWindowWidth, demo::kWindowHeight, kWindowGrey);
  const int w = art.picture.width, h = art.picture.height;
  const dovra::engine::DibBlit blit{art.x, art.y, w, h, 0, 0, 0, unsigned(h)};
  const dovra::engine::Span header{file.data() + 14, file.data() + offset};
  const dovra::engine::Span bits{file.data() + offset, file.data() + file.size()};
  if (dovra::engine::DrawDib(*out, out->bounds(), blit, header, bits) != h) {
    return Fail(bmpPath + ": the engine did not draw every row");
  }
  return true;
}

// Outlines the pixels each hotspot takes clicks on.
void OutlineHotspots(dovra::engine::Surface& s, const PageArt& art) {
  for (const demo::Hotspot& h : art.hotspots) demo::Frame(s, h.area, kOutline);
}

bool WritePreviews(const std::string& dir, const DemoPicture& p, const std::string& bmpPath,
                   const PageArt& art) {
  dovra::engine::Surface window;
  if (!RenderWindow(bmpPath, art, &window)) return false;
  const std::string stem = dir + "/" + std::string(p.file, std::strlen(p.file) - 4);
  if (!dovra::engine::WritePng(window, stem + ".png")) return Fail("cannot write " + stem + ".png");
  OutlineHotspots(window, art);
  if (!dovra::engine::WritePng(window, stem + "-spots.png")) {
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
  std::printf("%-11s %3d x %3d at (%3d, %3d)  %-10s %3d colours %8zu bytes  %zu hotspots\n", p.file,
              art.picture.width, art.picture.height, art.x, art.y, demo::BmpKindName(p.kind),
              facts.colours, facts.fileBytes, art.hotspots.size());
  *script += demo::ScriptLine(p.page, p.file, art) + "\n";
  return previewDir.empty() || WritePreviews(previewDir, p, path, art);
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
