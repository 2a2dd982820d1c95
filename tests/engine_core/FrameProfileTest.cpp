#include "engine/app/FrameProfile.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Routine.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace tc {
namespace {

// Keeps the thread busy for `ms` of its own CPU time (a busy machine only makes it take longer).
void Spin(double ms) {
    const double until = FrameProfile::ThreadCpuMs() + ms;
    volatile unsigned sink = 0;
    while (FrameProfile::ThreadCpuMs() < until)
        sink = sink + 1;
}

// The profile finds the slowest frame of each section and names the phase that took its time: a
// routine that works hard on frame 5 (section "late") and lightly on frame 2 ("early").
TEST(FrameProfile, KeepsEachSectionsSlowestFrameWithThePhaseThatTookTheTime) {
    EngineContext context(TestEngineOptions(1));
    FrameProfile profile;
    profile.SetClassifier(
        [&context] { return std::string(context.clock.FrameCount() < 4 ? "early" : "late"); });
    context.frameProfile = &profile;
    context.routines.Start([](EngineContext& c) -> Routine {
        while (true) {
            if (c.clock.FrameCount() == 2)
                Spin(2.0);
            if (c.clock.FrameCount() == 5)
                Spin(6.0);
            co_await NextFrame();
        }
    }(context));
    for (int i = 0; i < 8; ++i)
        context.RunFrame(1.0 / 60.0);
    context.frameProfile = nullptr;

    EXPECT_EQ(profile.FramesTimed(), 8);
    ASSERT_EQ(profile.Slowest().count("early"), 1u);
    ASSERT_EQ(profile.Slowest().count("late"), 1u);
    const auto& early = profile.Slowest().at("early");
    const auto& late = profile.Slowest().at("late");
    EXPECT_EQ(early.frame, 2);
    EXPECT_EQ(late.frame, 5);
    EXPECT_EQ(late.Slowest(), FramePhase::Routines);
    EXPECT_GE(late.cpuMs, 6.0);
    EXPECT_NE(FrameProfile::Describe(late).find("most of it in routines"), std::string::npos)
        << FrameProfile::Describe(late);
}

} // namespace
} // namespace tc
