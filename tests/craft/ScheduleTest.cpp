/*
 * Drives the schedule with fixed frame times and compares a text log of which action ran on which
 * frame. The tests queue tasks made by a Recorder, step some frames and read the log, where "b4"
 * is action b on frame 4. Sums of 0.125 and 0.25 are exact in float, so a delay that is met
 * exactly really tests the strict comparison.
 */
#include "game/craft/Schedule.h"

#include <gtest/gtest.h>

#include <string>

namespace tc::game {
namespace {

// Steps the schedule frame by frame and writes which action ran on which frame.
struct Recorder {
    std::string log;
    int frame = 0;
    // The action points to this recorder, which must outlive it.
    ScheduleTask Task(char name, float delay) {
        return {[this, name] { log += std::string(1, name) + std::to_string(frame) + " "; }, delay};
    }
    void Run(Schedule& schedule, int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            schedule.OnUpdate(dt, dt);
        }
    }
};

TEST(Schedule, RunsActionsInOrderEachAfterItsDelayOfAccumulatedFrameTime) {
    Schedule schedule;
    Recorder r;
    schedule.QueueTask(r.Task('a', 0.25f));
    schedule.QueueTask(r.Task('b', 0.f));
    schedule.QueueTask(r.Task('c', 0.5f));
    r.Run(schedule, 20, 0.125f);
    // a: 0.375 > 0.25 on frame 3; b: one frame later; c: 0.625 > 0.5 five frames after b.
    EXPECT_EQ(r.log, "a3 b4 c9 ");
    EXPECT_TRUE(schedule.IsIdle());
}

TEST(Schedule, TheDelayMustBeExceededAndCountsFromTheFrameAfterThePreviousAction) {
    Schedule schedule;
    Recorder r;
    schedule.QueueTask(r.Task('a', 0.5f));
    schedule.QueueTask(r.Task('b', 0.5f));
    r.Run(schedule, 4, 0.25f);
    EXPECT_EQ(r.log, "a3 ") << "0.5 is not more than 0.5";
    r.Run(schedule, 4, 0.25f);
    EXPECT_EQ(r.log, "a3 b6 ");
}

// Eight frames add up to exactly 1.0, so the first entry runs on frame 9; the second, queued with
// 0, follows on frame 10.
TEST(Schedule, AnEntryKeepsTheDelayItWasQueuedWith) {
    Schedule schedule;
    Recorder r;
    ScheduleTask task = r.Task('a', 1.f);
    schedule.QueueTask(task);
    task.duration = 0.f;
    schedule.QueueTask(task);
    r.Run(schedule, 12, 0.125f);
    EXPECT_EQ(r.log, "a9 a10 ");
}

// If the 0.25 s gathered before the reset stayed, c would run on frame 3; from 0 it needs frame 4,
// when 0.25 > 0.15.
TEST(Schedule, ResetDropsTheQueueAndTheEntryBeingTimed) {
    Schedule schedule;
    Recorder r;
    schedule.QueueTask(r.Task('a', 0.3f));
    schedule.QueueTask(r.Task('b', 0.f));
    r.Run(schedule, 2, 0.125f);
    schedule.Reset();
    schedule.QueueTask(r.Task('c', 0.15f));
    r.Run(schedule, 5, 0.125f);
    EXPECT_EQ(r.log, "c4 ") << "the timer starts again from 0";
}

// The reset drops n while restart itself is running on frame 2, and z follows a frame later.
TEST(Schedule, AnActionMayStartTheNextSequence) {
    Schedule schedule;
    Recorder r;
    ScheduleTask restart;
    restart.workItem = [&] {
        schedule.Reset();
        schedule.QueueTask(r.Task('z', 0.f));
    };
    schedule.QueueTask(r.Task('a', 0.f));
    schedule.QueueTask(restart);
    schedule.QueueTask(r.Task('n', 0.f));
    r.Run(schedule, 5, 0.1f);
    EXPECT_EQ(r.log, "a1 z3 ");
}

} // namespace
} // namespace tc::game
