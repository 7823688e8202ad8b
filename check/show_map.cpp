// Laying out and rendering the map with Graphviz. An SVG carries its thumbnails inside it, so
// that it can be moved about as one file.
#include "show_map.h"

#include <graphviz/gvc.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "map_graph.h"

namespace dovra::check {
namespace {

std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = unsigned(std::uint8_t(bytes[i])) << 16 |
                 unsigned(std::uint8_t(bytes[i + 1])) << 8 | std::uint8_t(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kDigits[(v >> shift) & 63];
  }
  if (i < bytes.size()) {
    unsigned v = unsigned(std::uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= unsigned(std::uint8_t(bytes[i + 1])) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every reference to a file of `folder` becomes the file's bytes as a data URL.
std::string EmbedPictures(std::string svg, const std::string& folder) {
  for (std::size_t at = svg.find(folder); at != std::string::npos; at = svg.find(folder, at)) {
    std::size_t end = svg.find('"', at);
    std::string url = "data:image/png;base64," + Base64(FileBytes(svg.substr(at, end - at)));
    svg.replace(at, end - at, url);
    at += url.size();
  }
  return svg;
}

// A temporary folder for the thumbnails, removed with this.
class PictureFolder {
 public:
  PictureFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dovra-map-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PictureFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One Graphviz context for the program's life: the library caches fonts in static tables that
// outlive a context, and a second context would find them freed.
GVC_t* Graphviz() {
  static GVC_t* gvc = gvContext();
  return gvc;
}

bool Render(GVC_t* gvc, Agraph_t* g, MapFormat format, const std::string& path,
            const std::string& folder) {
  if (format == MapFormat::kPng) return gvRenderFilename(gvc, g, "png", path.c_str()) == 0;
  char* data = nullptr;
  unsigned int length = 0;
  if (gvRenderData(gvc, g, "svg", &data, &length) != 0) return false;
  std::string svg = EmbedPictures(std::string(data, length), folder);
  gvFreeRenderData(data);
  std::ofstream out(path, std::ios::binary);
  out << svg;
  return bool(out.flush());
}

}  // namespace

std::optional<MapFormat> MapFormatOf(const std::string& path) {
  std::string ending = std::filesystem::path(path).extension().string();
  for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ending == ".svg") return MapFormat::kSvg;
  if (ending == ".png") return MapFormat::kPng;
  return std::nullopt;
}

bool WriteShowMap(const ShowFacts& facts, const std::string& path, std::string* error) {
  std::optional<MapFormat> format = MapFormatOf(path);
  PictureFolder folder;
  if (!format || folder.path().empty()) {
    *error = path + ": can't write the map there (its name must end in .svg or .png)";
    return false;
  }
  GVC_t* gvc = Graphviz();
  Agraph_t* g = BuildMapGraph(facts, folder.path());
  bool done = gvLayout(gvc, g, "dot") == 0 && Render(gvc, g, *format, path, folder.path());
  gvFreeLayout(gvc, g);
  agclose(g);
  if (!done) *error = path + ": Graphviz could not lay out or write the map";
  return done;
}

}  // namespace dovra::check
