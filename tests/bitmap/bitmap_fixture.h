// What the bitmap tests share: a scratch folder as the current directory, a check that each
// test gives back what it took, message boxes closed with Enter while their texts are
// recorded, and DIB blocks made from bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/memory/memory.h"
#include "engine/font.h"
#include "hooks/platform_hooks.h"
#include "support/bmp_writer.h"
#include "support/headless_program.h"
#include "support/scratch_dir.h"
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
  memory::Reset();
  std::vector<std::string> texts;
  std::function<void()> closeBox = [&] {
    std::vector<std::string> open = testing::OpenMessageBoxTexts();
    if (open.empty()) return;
    texts.push_back(open.back());
    memory::Key(VK_RETURN);
    memory::AddStep(closeBox);
  };
  memory::AddStep(closeBox);
  call();
  memory::Reset();
  return texts;
}

// Runs each test in a scratch folder and checks that it gave back every global block,
// GDI object and file it took.
// Runs each test in a scratch folder and checks that it gave back every global block,
// GDI object and file it took. The system font is loaded for the message boxes, whichever
// test runs first.
class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::LoadSystemFont(&error)) << error;
    scratch_ = std::make_unique<ScratchDir>();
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
    scratch_.reset();
    CloseEveryWindow();
    memory::Reset();
  }

 private:
  std::unique_ptr<ScratchDir> scratch_;
  int blocksBefore_ = 0;
  int objectsBefore_ = 0;
  int descriptorsBefore_ = 0;
};

// The DIB part of a BMP file (everything behind the 14-byte file header).
inline std::string DibBytes(const BmpSpec& spec) {
  return MakeBmp(spec).substr(14);
}

// A global block holding exactly `bytes`; the caller frees it.
inline HGLOBAL BlockOf(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(bytes.size()));
  if (block == 0) return 0;
  char* p = static_cast<char*>(GlobalLock(block));
  std::copy(bytes.begin(), bytes.end(), p);
  GlobalUnlock(block);
  return block;
}

}  // namespace dovra::test
