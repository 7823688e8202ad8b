// What the bitmap tests share: a scratch directory that is the current directory, a window
// to paint in, and message boxes closed with Enter while their texts are recorded.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/headless.h"
#include "support/bmp_writer.h"
#include "testing.h"
#include "win16.h"

namespace dovra::test {

// Number of descriptors this process has open, to see that every opened file is closed.
inline int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// Runs `call` and returns the texts of the message boxes it opened, oldest first; each box
// is closed with Enter as soon as it waits for input.
inline std::vector<std::string> BoxesShownBy(const std::function<void()>& call) {
  headless::Reset();
  std::vector<std::string> texts;
  std::function<void()> closeBox = [&] {
    std::vector<std::string> open = testing::OpenMessageBoxTexts();
    if (open.empty()) return;
    texts.push_back(open.back());
    headless::Key(VK_RETURN);
    headless::AddStep(closeBox);
  };
  headless::AddStep(closeBox);
  call();
  headless::Reset();
  return texts;
}

class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dovra-bitmap-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    blocksBefore_ = testing::LiveGlobalBlocks();
    objectsBefore_ = testing::LiveGdiObjects();
    descriptorsBefore_ = OpenDescriptors();
  }
  void TearDown() override {
    testing::FailGlobalAllocAfter(-1);
    testing::SetReadObserver(nullptr);
    EXPECT_EQ(testing::LiveGlobalBlocks(), blocksBefore_) << "global blocks left behind";
    EXPECT_EQ(testing::LiveGdiObjects(), objectsBefore_) << "GDI objects left behind";
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore_) << "files left open";
    std::filesystem::current_path(previous_);
    // Pictures of a failed comparison are kept where the test started.
    if (HasFailure()) {
      for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        if (entry.path().extension() == ".png") {
          std::filesystem::copy_file(entry.path(), previous_ / entry.path().filename(),
                                     std::filesystem::copy_options::overwrite_existing);
        }
      }
    }
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
  std::filesystem::path previous_;
  int blocksBefore_ = 0;
  int objectsBefore_ = 0;
  int descriptorsBefore_ = 0;
};

// The DIB part of a BMP file (everything behind the 14-byte file header).
inline std::string DibBytes(const BmpSpec& spec) { return MakeBmp(spec).substr(14); }

// A global block holding exactly `bytes`; the caller frees it.
inline HGLOBAL BlockOf(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(bytes.size()));
  if (block == 0) return 0;
  char* p = static_cast<char*>(GlobalLock(block));
  std::copy(bytes.begin(), bytes.end(), p);
  GlobalUnlock(block);
  return block;
}

} // namespace dovra::test
