/*
 * Checks how routines wait, nest and stop, by stepping a clock and a runner in frames of 1/60 s.
 * Start runs a routine at once up to its first co_await; Update then resumes those whose wait is
 * over. The tests note frame numbers, steps or messages as the routines go and compare them after
 * some frames. The lambdas that capture are named locals, since a coroutine reads its captures
 * from the lambda object, which must outlive it.
 */
#include "engine/core/Clock.h"
#include "engine/core/RoutineRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tc {
namespace {

struct RoutineFixture : ::testing::Test {
    Clock clock;
    RoutineRunner runner{clock};

    // Runs one 1/60 s frame: clock, then routines, as the frame loop does.
    void Frame() {
        clock.BeginFrame(1.0 / 60.0);
        runner.Update();
    }
};

// Notes the frame at the start and after each wait. marks and clock are references, so both must
// outlive the routine.
Routine Waits(std::vector<std::int64_t>& marks, const Clock& clock, double scaled, double real) {
    marks.push_back(clock.FrameCount());
    co_await NextFrame();
    marks.push_back(clock.FrameCount());
    co_await Seconds(scaled);
    marks.push_back(clock.FrameCount());
    co_await RealSeconds(real);
    marks.push_back(clock.FrameCount());
}

TEST_F(RoutineFixture, ScaledSecondsStretchUnderTimeScaleWhileRealSecondsDoNot) {
    clock.SetTimeScale(0.3f);
    std::vector<std::int64_t> marks;
    Frame(); // frame 1
    runner.Start(Waits(marks, clock, 1.0, 1.0));
    ASSERT_EQ(marks.size(), 1u);
    // The waits take about 1 + 200 + 60 frames, so 400 leave room to spare.
    for (int i = 0; i < 400; ++i)
        Frame();
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0], 1);
    EXPECT_EQ(marks[1], 2);
    // One scaled second at 0.3 takes 200 frames of 1/60 s.
    EXPECT_NEAR(static_cast<double>(marks[2] - marks[1]), 200.0, 1.0);
    // One real second takes 60 frames whatever the scale.
    EXPECT_NEAR(static_cast<double>(marks[3] - marks[2]), 60.0, 1.0);
}

TEST_F(RoutineFixture, UntilChecksFromTheNextFrame) {
    bool flag = true;
    int resumedAt = -1;
    auto routine = [&]() -> Routine {
        co_await Until([&] { return flag; });
        resumedAt = static_cast<int>(clock.FrameCount());
    };
    Frame();
    // The condition already holds, yet Start must not go past the wait; the routine resumes on
    // frame 2.
    runner.Start(routine());
    EXPECT_EQ(resumedAt, -1);
    Frame();
    EXPECT_EQ(resumedAt, 2);
}

TEST_F(RoutineFixture, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<std::string> log;
    auto child = [&]() -> Routine {
        log.push_back("child start");
        co_await NextFrame();
        log.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        log.push_back("parent start");
        co_await child();
        log.push_back("parent end");
    };
    Frame();
    runner.Start(parent());
    // One frame is enough: the child ends and the parent goes on in the same update.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(RoutineFixture, RoutineStopsWithItsOwner) {
    auto owner = std::make_shared<int>(0);
    int steps = 0;
    auto routine = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    Frame();
    runner.Start(routine(), std::weak_ptr<const void>(owner));
    Frame();
    EXPECT_EQ(steps, 2);
    // The runner was given only a weak pointer, so this drops the last owner and the next update
    // must end the routine without another step.
    owner.reset();
    Frame();
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(RoutineFixture, StopEndsARoutineAtOnce) {
    int steps = 0;
    auto routine = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    Frame();
    auto id = runner.Start(routine());
    runner.Stop(id);
    Frame();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(runner.IsRunning(id));
}

} // namespace
} // namespace tc
