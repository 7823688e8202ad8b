// What the importer's tests share: pictures made with libvips in a scratch folder, and the
// real dovra-import run on the folder.
#pragma once

#include <gtest/gtest.h>

#include <vips/vips8>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "import_picture.h"
#include "show_page.h"
#include "support/scratch_dir.h"

namespace dovra::test {

using vips::VImage;

// 8-bit sRGB pictures of solid colours (0x00RRGGBB): one colour; four quadrants; stripes
// across, each a number of rows tall; stripes down, each a number of columns wide.
VImage Solid(int width, int height, std::uint32_t colour);
VImage Quadrants(int width, int height, std::uint32_t topLeft, std::uint32_t topRight,
                 std::uint32_t bottomLeft, std::uint32_t bottomRight);
VImage Stripes(int width, const std::vector<std::pair<int, std::uint32_t>>& rows);
VImage Columns(int height, const std::vector<std::pair<int, std::uint32_t>>& columns);

// Saves `picture` in the scratch folder as `name`, in the format its ending names (".bmp"
// through ImageMagick, which writes today's 124-byte header).
void Save(const VImage& picture, const std::string& name);
// The picture's file bytes as `name`'s ending names them.
std::vector<std::uint8_t> Encoded(const VImage& picture, const std::string& suffix);
void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& name);

// The names in the current folder.
std::set<std::string> FolderNames();

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the real dovra-import with `arguments` (already quoted for the shell) in the current
// folder.
Outcome RunImport(const std::string& arguments);

// Import options (the fields named, so that a case reads as what it asks for).
import::ImportOptions Options(import::Fit fit, int colours = 0,
                              import::Colour background = {255, 255, 255});

// Each test in a scratch folder of its own, with libvips started.
class ImportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Imports the picture file `name` in the scratch folder.
  import::ImportResult Import(const std::string& name, import::ImportOptions options = {},
                              const std::string& as = "");

 private:
  std::unique_ptr<ScratchDir> folder_;
};

}  // namespace dovra::test
