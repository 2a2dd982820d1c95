#include "engine/input/InputTimeline.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(InputTimeline, ClickIsDownThenUpOnTheNextFrame) {
    std::string error;
    auto timeline = InputTimeline::Parse("# a click\n3 click 100 200\n5 back\n", &error);
    ASSERT_TRUE(timeline) << error;
    Input input;
    for (int frame = 1; frame <= 5; ++frame) {
        input.BeginFrame();
        timeline->Apply(frame, input);
        if (frame == 3) {
            EXPECT_TRUE(input.TouchPressedThisFrame());
            EXPECT_EQ(input.TouchPosition(), glm::vec2(100, 200));
        }
        if (frame == 4) {
            EXPECT_TRUE(input.TouchReleasedThisFrame());
        }
        if (frame == 5) {
            EXPECT_TRUE(input.BackPressed());
        }
    }
}

TEST(InputTimeline, BadLinesAreReportedWithTheirNumber) {
    std::string error;
    EXPECT_FALSE(InputTimeline::Parse("1 click 5\n", &error));
    EXPECT_EQ(error, "line 1: 'click' needs x and y");
    EXPECT_FALSE(InputTimeline::Parse("\n2 dance\n", &error));
    EXPECT_EQ(error, "line 2: unknown action 'dance'");
}

} // namespace
} // namespace tc
