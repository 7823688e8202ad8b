// Small show folders for the checker's tests: a scratch folder holding a script and pictures,
// checked as dovra-check checks one.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "check_show.h"
#include "support/bmp_writer.h"
#include "support/scratch_dir.h"

namespace dovra::test {

// A picture of the window's size, in a few colours, so that a page's paint shows it.
std::string FullPicture();
// `bmp` with its 40-byte header grown to `size` bytes, as today's tools write it.
std::string WithHeaderSize(const std::string& bmp, std::uint32_t size);

// A 32-bit picture with bit fields: three masks between the header and the bits.
std::string BitFieldsPicture();
// `bmp` with its bits a pixel and compression set to other values, its bytes as they were.
std::string WithPixelFormat(const std::string& bmp, std::uint16_t bitCount,
                            std::uint32_t compression);
// `bmp` with `gap` bytes between its colour table and its bits, and its file header saying so.
std::string WithGapBeforeBits(const std::string& bmp, std::uint32_t gap);

class CheckFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the files (a name ending in "/" is a folder) and the script when `script` isn't
  // null, and checks the folder.
  void Check(const std::string* script, const std::map<std::string, std::string>& files = {});

  ScratchDir folder_;
  check::Findings findings_;
  std::unique_ptr<check::ShowFacts> facts_;
};

}  // namespace dovra::test
