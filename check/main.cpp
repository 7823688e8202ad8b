// dovra-check: tells a show's author, before any visitor finds out, what the player will make
// of the show folder, and draws the show as a map. Unlike the player it is a command-line tool
// and takes options.
#include <getopt.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "check_show.h"
#include "engine/font.h"
#include "show/load_script.h"
#include "show_map.h"

namespace {

constexpr int kClean = 0, kFaults = 1, kCantRun = 2;

struct Options {
  std::string folder = ".";
  std::string map;
  bool json = false;
  bool strict = false;
  std::vector<dovra::check::Kind> ignored;
};

const char kUsage[] =
    "Usage: dovra-check [options] [FOLDER]\n"
    "Checks the Dovra show in FOLDER (the current folder by default) as the player reads it.\n"
    "\n"
    "  --map FILE   draw the show's map as SVG or PNG, by FILE's ending\n"
    "  --json       write the findings as JSON\n"
    "  --strict     fail on warnings too\n"
    "  --ignore KIND  leave out findings of KIND (repeatable)\n"
    "  --kiosk      read the script as dovra-kiosk does: for reading only\n"
    "  --kinds      list every kind of finding with its level and summary\n"
    "  --help       show this help\n"
    "  --version    show the version\n"
    "\n"
    "Exit status: 0 no errors, 1 errors (or warnings with --strict), 2 the check could not run.\n";

void ListKinds() {
  for (const dovra::check::KindInfo& k : dovra::check::Catalogue()) {
    std::printf("%-20s %-8s %s\n", std::string(k.name).c_str(), dovra::check::LevelName(k.level),
                std::string(k.summary).c_str());
  }
}

// -1 to go on, else the exit status.
int ParseOptions(int argc, char** argv, Options* o) {
  static const option longOptions[] = {
      {"help", no_argument, nullptr, 'h'},      {"version", no_argument, nullptr, 'v'},
      {"map", required_argument, nullptr, 'm'}, {"json", no_argument, nullptr, 'j'},
      {"strict", no_argument, nullptr, 's'},    {"ignore", required_argument, nullptr, 'i'},
      {"kinds", no_argument, nullptr, 'k'},     {"kiosk", no_argument, nullptr, 'K'},
      {nullptr, 0, nullptr, 0}};
  for (int c; (c = getopt_long(argc, argv, "", longOptions, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        std::fputs(kUsage, stdout);
        return kClean;
      case 'v':
        std::printf("dovra-check %s\n", DOVRA_VERSION);
        return kClean;
      case 'm':
        o->map = optarg;
        break;
      case 'j':
        o->json = true;
        break;
      case 's':
        o->strict = true;
        break;
      case 'i':
        if (auto kind = dovra::check::KindNamed(optarg)) {
          o->ignored.push_back(*kind);
          break;
        }
        std::fprintf(stderr, "dovra-check: no kind of finding is called '%s' (see --kinds)\n",
                     optarg);
        return kCantRun;
      case 'k':
        ListKinds();
        return kClean;
      case 'K':
        SetScriptOpenStyle(OF_READ);
        break;
      default:
        std::fputs("Try 'dovra-check --help'.\n", stderr);
        return kCantRun;
    }
  }
  if (argc - optind > 1) {
    std::fputs("dovra-check: one show folder at most\nTry 'dovra-check --help'.\n", stderr);
    return kCantRun;
  }
  if (optind < argc) o->folder = argv[optind];
  return -1;
}

// The map's name is taken before moving into the folder, so that it is relative to where the
// checker was started, as a user expects.
bool PrepareMap(Options* o) {
  if (o->map.empty()) return true;
  if (!dovra::check::MapFormatOf(o->map)) {
    std::fprintf(stderr, "dovra-check: %s: the map's name must end in .svg or .png\n",
                 o->map.c_str());
    return false;
  }
  o->map = std::filesystem::absolute(o->map).string();
  return true;
}

int Report(const dovra::check::Findings& findings, const Options& o) {
  if (o.json) {
    std::fputs(dovra::check::FindingsJson(findings).c_str(), stdout);
  } else {
    for (const auto& f : findings.Sorted()) std::printf("%s\n", FormatFinding(f).c_str());
    std::printf("%s\n", dovra::check::Summary(findings).c_str());
  }
  using dovra::check::Level;
  bool failed =
      findings.Count(Level::kError) > 0 || (o.strict && findings.Count(Level::kWarning) > 0);
  return failed ? kFaults : kClean;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int status = ParseOptions(argc, argv, &o); status >= 0) return status;
  if (!PrepareMap(&o)) return kCantRun;
  if (!std::filesystem::is_directory(o.folder) || ::chdir(o.folder.c_str()) != 0) {
    std::fprintf(stderr, "dovra-check: %s: no such folder\n", o.folder.c_str());
    return kCantRun;
  }
  // The font serves message boxes only; the check goes on without it.
  std::string error;
  dovra::engine::LoadSystemFont(&error);
  dovra::check::Findings findings;
  for (dovra::check::Kind kind : o.ignored) findings.Ignore(kind);
  auto facts = dovra::check::CheckShow(&findings);
  if (!o.map.empty()) {
    if (!dovra::check::WriteShowMap(*facts, o.map, &error)) {
      std::fprintf(stderr, "dovra-check: %s\n", error.c_str());
      return kCantRun;
    }
  }
  return Report(findings, o);
}
