// dovra-import: turns any picture into a page the show draws, a BMP file of the kind the
// player reads, named as a script can name it. The work is the importer library's; this is
// the command line around it.
#include <getopt.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "import_picture.h"

namespace {

using dovra::import::Fit;
using dovra::import::ImportRequest;

constexpr int kImported = 0, kFailed = 1, kBadOptions = 2;

struct Options {
  ImportRequest request;
  std::vector<std::string> pictures;
  int fits = 0;  // how many of --fit, --fill and --keep were given
};

const char kUsage[] =
    "Usage: dovra-import [options] PICTURE...\n"
    "Turns each PICTURE (PNG, JPEG, WebP, TIFF, GIF, HEIF, BMP, ...) into a BMP page the\n"
    "Dovra show draws, and prints PICTURE -> NAME for each.\n"
    "\n"
    "  --fit                fit inside the 640 x 480 window (the default)\n"
    "  --fill               fill the window, cutting off what overhangs on two sides\n"
    "  --keep               keep the picture's size; refuse one larger than the window\n"
    "  --background COLOUR  what transparent parts become: #rrggbb, white (the default),\n"
    "                       black, grey or silver (the window's grey)\n"
    "  --colours N          a palette of 256, 16 or 2 colours instead of 24 bits a pixel\n"
    "  --name NAME          the page's name (8 + 3 characters, lower case); one PICTURE only\n"
    "  --into FOLDER        write into FOLDER (the current folder by default)\n"
    "  --help               show this help\n"
    "  --version            show the version\n"
    "\n"
    "Exit status: 0 all imported, 1 some picture could not be, 2 bad options.\n";

int BadOption(const std::string& text) {
  std::fprintf(stderr, "dovra-import: %s\nTry 'dovra-import --help'.\n", text.c_str());
  return kBadOptions;
}

// -1 to go on, else the exit status for an option that was wrong.
int ValueOption(int c, const char* value, Options* o) {
  ImportRequest& r = o->request;
  if (c == 'b') {
    auto colour = dovra::import::ParseColour(value);
    if (!colour)
      return BadOption(std::string("--background: \"") + value +
                       "\" is not #rrggbb or white, black, grey or silver");
    r.options.background = *colour;
  } else if (c == 'c') {
    const std::string n = value;
    if (n != "2" && n != "16" && n != "256") return BadOption("--colours takes 2, 16 or 256");
    r.options.colours = std::stoi(n);
  } else if (c == 'n') {
    r.name = value;
    if (std::string problem = dovra::import::NameProblem(r.name); !problem.empty())
      return BadOption("--name: " + problem);
  } else {
    r.folder = value;
  }
  return -1;
}

// -1 to go on, else the exit status.
int ParseOptions(int argc, char** argv, Options* o) {
  static const option longOptions[] = {
      {"fit", no_argument, nullptr, 'f'},           {"fill", no_argument, nullptr, 'F'},
      {"keep", no_argument, nullptr, 'k'},          {"background", required_argument, nullptr, 'b'},
      {"colours", required_argument, nullptr, 'c'}, {"name", required_argument, nullptr, 'n'},
      {"into", required_argument, nullptr, 'i'},    {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'v'},       {nullptr, 0, nullptr, 0}};
  // The C library's own messages would name the program by the path it was started from.
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        std::fputs(kUsage, stdout);
        return kImported;
      case 'v':
        std::printf("dovra-import %s\n", DOVRA_VERSION);
        return kImported;
      case 'f':
      case 'F':
      case 'k':
        o->request.options.fit = c == 'f' ? Fit::kFit : c == 'F' ? Fit::kFill : Fit::kKeep;
        ++o->fits;
        break;
      case 'b':
      case 'c':
      case 'n':
      case 'i':
        if (int status = ValueOption(c, optarg, o); status >= 0) return status;
        break;
      case ':':
        return BadOption(std::string(argv[optind - 1]) + " needs a value");
      default:
        return BadOption(std::string("unknown option ") + argv[optind - 1]);
    }
  }
  o->pictures.assign(argv + optind, argv + argc);
  if (o->fits > 1) return BadOption("give one of --fit, --fill and --keep");
  if (o->pictures.empty()) return BadOption("no picture given");
  if (!o->request.name.empty() && o->pictures.size() > 1)
    return BadOption("--name names one picture, and " + std::to_string(o->pictures.size()) +
                     " were given");
  std::error_code ignored;
  if (!std::filesystem::is_directory(o->request.folder, ignored))
    return BadOption(o->request.folder + ": no such folder");
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int status = ParseOptions(argc, argv, &o); status >= 0) return status;
  int status = kImported;
  for (const std::string& picture : o.pictures) {
    ImportRequest request = o.request;
    request.picture = picture;
    auto result = dovra::import::ImportPicture(request);
    if (result.ok()) {
      std::printf("%s -> %s\n", picture.c_str(), result.name.c_str());
    } else {
      std::fprintf(stderr, "dovra-import: %s: %s\n", picture.c_str(), result.error.c_str());
      status = kFailed;
    }
    std::fflush(stdout);
  }
  return status;
}
