// The frame rule read both ways: the size a window needs around a client area, and the client
// area found inside that size, must agree for every kind of window the platform frames.
#include <gtest/gtest.h>

#include "user/window.h"

namespace dovra::test {
namespace {

struct FrameCase {
  const char* name;
  DWORD style;
  int windowWidth, windowHeight;  // around a 200 x 100 client area
  engine::Rect client;            // inside a window of that size
};

const FrameCase kFrameCases[] = {
    {"PlainPopup", WS_POPUP, 200, 100, {0, 0, 200, 100}},
    {"ModalFrame", WS_POPUP | DS_MODALFRAME, 210, 110, {5, 5, 205, 105}},
    {"Caption", WS_POPUP | user::kStyleCaption, 210, 130, {5, 25, 205, 125}},
    // Children have no frame, whatever styles they carry.
    {"Child", WS_CHILD | DS_MODALFRAME | user::kStyleCaption, 200, 100, {0, 0, 200, 100}},
};

class Frame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Frame, SizeAroundAndClientInsideAgree) {
  const FrameCase& c = GetParam();
  user::WindowSize size = user::WindowSizeFor(c.style, 200, 100);
  EXPECT_EQ(size.width, c.windowWidth);
  EXPECT_EQ(size.height, c.windowHeight);
  engine::Rect client = user::ClientFor(c.style, c.windowWidth, c.windowHeight);
  EXPECT_EQ(client.left, c.client.left);
  EXPECT_EQ(client.top, c.client.top);
  EXPECT_EQ(client.right, c.client.right);
  EXPECT_EQ(client.bottom, c.client.bottom);
}

INSTANTIATE_TEST_SUITE_P(Styles, Frame, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A window smaller than its own frame has an empty client area where the frame's inside
// begins, never one turned inside out.
TEST(FrameTooSmall, ClientIsEmptyAtTheFramesInnerCorner) {
  engine::Rect client = user::ClientFor(WS_POPUP | user::kStyleCaption, 8, 20);
  EXPECT_EQ(client.left, 5);
  EXPECT_EQ(client.top, 25);
  EXPECT_EQ(client.right, 5);
  EXPECT_EQ(client.bottom, 25);
}

}  // namespace
}  // namespace dovra::test
