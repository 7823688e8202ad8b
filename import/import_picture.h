// Turning any picture into a page the show draws: the importer's whole API, for dovra-import
// and for any other program that imports pictures (the editor), so that both write the same
// files under the same names.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dovra::import {

// The show's window, which a page fills.
inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 480;

enum class Fit {
  kFit,   // as large as fits inside the window, proportions kept
  kFill,  // covers the window, proportions kept, the middle cut out
  kKeep,  // the picture's own size, refused when larger than the window
};

struct Colour {
  std::uint8_t r = 255, g = 255, b = 255;
  bool operator==(const Colour&) const = default;
};

// How a picture is turned into a page.
struct ImportOptions {
  Fit fit = Fit::kFit;
  Colour background;  // what transparent parts become
  int colours = 0;    // 0: 24 bits a pixel; 2, 16 or 256: a palette of that many, 1, 4 or 8 bits
};

struct ImportRequest {
  // The picture's file; when `bytes` is given, only the name that messages and the written
  // name are made from.
  std::string picture;
  std::optional<std::span<const std::uint8_t>> bytes;
  ImportOptions options;
  std::string name;          // the written file's name; empty: one made from `picture`
  std::string folder = ".";  // where it is written
};

struct ImportResult {
  std::string name;   // the file written in the folder, as the script names it
  std::string error;  // why nothing was written, for "PICTURE: error"
  bool ok() const { return error.empty(); }
};

// Reads the picture, turns it upright, into sRGB, onto the background and to the window's
// size, and writes it as a BMP file the show draws. On any error nothing is written.
// Safe to call from several threads; the calls take turns.
ImportResult ImportPicture(const ImportRequest& request);

// Why `name` can't be given as a page's name (8 + 3 characters, lower case, no folder), or
// empty when it can.
std::string NameProblem(const std::string& name);

// Parses a background colour: #rrggbb or a name (white, black, grey, silver).
std::optional<Colour> ParseColour(const std::string& text);

// The dovra-import command line that carries out `request` (its picture as a file),
// quoted for a POSIX shell.
std::string ImportCommandLine(const ImportRequest& request);

// The shell command line that turns the picture at `path`, which the show can't draw, into
// one it draws under the same path, so that the script needs no change: the original is
// moved aside to PATH.orig first (never over a file already there) and imported from there.
// Empty when the picture's name can't be a page's name (see NameProblem): renaming it in the
// script too is more than one command line does.
std::string FixCommandLine(const std::string& path, const ImportOptions& options);

}  // namespace dovra::import
