// The stall watchdog on the real game: quiet through normal play and while a form covers the
// level, and it reports a level that a frozen worker keeps from ending, once, with the workers.
#include "tests/levelplay/LevelPlayWorld.h"

#include "engine/core/LogCapture.h"
#include "game/workers/Feller.h"
#include "game/workers/RunState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tc::game {
namespace {

using testing_support::LevelPlayWorld;

class StallWatchdogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(world.game(), nullptr);
        world.Watch();
    }
    void Seconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame)
            world.Frame();
    }
    const std::vector<StallWatchdog::Stall>& Stalls() const { return world.watchdog->Stalls(); }

    LogCapture log;
    LevelPlayWorld world;
};

TEST_F(StallWatchdogTest, QuietThroughALevelItsFinishFormAndACoveredLevel) {
    world.Play(0, 2, 3);
    ASSERT_TRUE(world.PlayToTheEnd(240.f));
    // The finish form waits for a tap: the level is over, not stalled.
    Seconds(150.f);
    world.Play(0, 3, 3);
    Seconds(10.f);
    // A form that covers the level pauses it; nothing happens, and that is no stall either.
    world.game()->PauseGame();
    Seconds(150.f);
    world.game()->ResumeGame();
    ASSERT_TRUE(world.PlayToTheEnd(240.f));
    EXPECT_TRUE(Stalls().empty()) << world.watchdog->Report();
    EXPECT_EQ(log.Count("Stall:"), 0);
    EXPECT_EQ(world.watchdog->Report(), "Stalls: none\n");
}

TEST_F(StallWatchdogTest, ReportsALevelThatAFrozenWorkerKeepsFromEndingOnce) {
    world.Play(0, 3, 3);
    // Freeze the first worker that sets out for a tree: it never arrives, so its tree never falls
    // and its area never clears, while the others fell and deliver everything else.
    Feller* frozen = nullptr;
    for (int frame = 0; frame < 60 * 30 && !frozen; ++frame) {
        world.Frame();
        for (const auto& feller : world.crowd()->Fellers())
            if (feller->IsInState<RunState>() && feller->CurrentRunTargetType == RunTargetType::Tree) {
                frozen = feller.get();
                break;
            }
    }
    ASSERT_NE(frozen, nullptr);
    frozen->SetPause(true);
    Seconds(360.f);

    EXPECT_FALSE(world.game()->IsLevelOver());
    ASSERT_EQ(Stalls().size(), 1u) << world.watchdog->Report();
    const StallWatchdog::Stall& stall = Stalls()[0];
    EXPECT_EQ(stall.globalLevelIndex, 2);
    // Reported once 120 quiet seconds have passed after the last delivery, well within the run.
    EXPECT_GT(stall.levelSeconds, StallWatchdog::kQuietSeconds);
    EXPECT_LT(stall.levelSeconds, 360.f);
    EXPECT_EQ(
        std::count_if(stall.workers.begin(), stall.workers.end(),
                      [](const std::string& line) { return line.find(": Run (Tree)") != std::string::npos; }),
        1)
        << world.watchdog->Report();
    EXPECT_NE(world.watchdog->Report().find("Stall: level 3 did nothing for 120 game s"), std::string::npos);
    EXPECT_EQ(log.Count("Stall: level 3 ran 120 game s"), 1);
}

} // namespace
} // namespace tc::game
