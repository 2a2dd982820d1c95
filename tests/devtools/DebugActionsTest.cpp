// The debug panel's actions on the whole game started headless: amounts through the player
// data (the event fires, the save has them), the time scale's bounds, the level jump through the
// level controller with its refusals, the board fill and the save dump.
#include "tests/level/LevelTestWorld.h"

#include "game/devtools/DebugActions.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"
#include "game/save/GoldChangedEventArgs.h"
#include "game/save/SaveKey.h"
#include "game/workers/FellerCrowdManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tc::game {
namespace {

using testing::LevelTestWorld;

// The members are built in order: the store before the world that saves to it, and the world
// before the actions that work on its context. The log capture comes first, so it also outlives
// the world.
class DebugActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Waits at most 600 frames for the first level. The condition below that is never true
        // makes RunUntil play its whole count, here 2 more frames.
        ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
        world.RunUntil([] { return false; }, 2);
    }

    LogCapture log;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    LevelTestWorld world{store};
    DebugActions actions{world.Context()};
};

TEST_F(DebugActionsTest, AmountsGoThroughThePlayerDataSoTheEventFiresAndTheSaveHasThem) {
    // An event that never came would leave -1 here and fail the comparison below.
    BigInteger heard(-1);
    auto subscription = world.Context().events.Subscribe<GoldChangedEventArgs>(
        [&](const GoldChangedEventArgs& e) { heard = e.NewGoldAmount; });
    const BigInteger gold = world.Player().Gold();
    const BigInteger diamonds = world.Player().Diamond();
    ASSERT_TRUE(actions.AddGold(BigInteger(1'000'000)));
    ASSERT_TRUE(actions.AddDiamonds(BigInteger(100)));
    // The event bus only queues a fired event, so a frame must pass before the subscriber hears of
    // it.
    world.RunUntil([] { return false; }, 1);
    EXPECT_EQ(heard, gold + BigInteger(1'000'000));
    EXPECT_EQ(store->GetString(Constant::SaveKey::Gold, ""), (gold + BigInteger(1'000'000)).ToString());
    EXPECT_EQ(store->GetString(Constant::SaveKey::Diamond, ""), (diamonds + BigInteger(100)).ToString());
}

// Both the returned value and the clock must hold the clamped scale: asking for 0.01 gives 0.1,
// and asking for 50 gives 10.
TEST_F(DebugActionsTest, TheTimeScaleStaysBetweenATenthAndTenTimes) {
    const std::pair<float, float> cases[] = {
        {0.01f, 0.1f}, {0.1f, 0.1f}, {3.f, 3.f}, {10.f, 10.f}, {50.f, 10.f}};
    for (auto [asked, set] : cases) {
        EXPECT_FLOAT_EQ(actions.SetTimeScale(asked), set) << asked;
        EXPECT_FLOAT_EQ(world.Context().clock.TimeScale(), set) << asked;
    }
    // The scaled clock runs at that speed.
    actions.SetTimeScale(2.f);
    float before = world.Context().clock.Time();
    // 60 frames of 1/60 s at scale 2 are 2 scaled seconds; the tolerance of 0.05 leaves room for
    // one scaled frame of 0.033.
    world.RunUntil([] { return false; }, 60);
    EXPECT_NEAR(world.Context().clock.Time() - before, 2.f, 0.05f);
}

// Level numbers in the actions count from 1, those in the player data from 0: a jump to 3 stores
// level 2, and the two levels before it count as progress 2.
TEST_F(DebugActionsTest, AJumpPlaysTheLevelFromItsStartAndCountsTheLevelsBeforeItFinished) {
    ASSERT_GE(actions.LevelCount(), 3);
    EXPECT_EQ(actions.CurrentLevelNumber(), 1);
    const int started = world.Stats().levelsStarted;
    // The query gives the reason for a refusal, and nothing when the jump is allowed.
    ASSERT_FALSE(actions.QueryJumpToLevel(3));
    ASSERT_TRUE(actions.JumpToLevel(3));
    // Comparing with the earlier count makes sure a new level start is awaited, not the one from
    // SetUp.
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == started + 1; }, 600));
    EXPECT_EQ(actions.CurrentLevelNumber(), 3);
    EXPECT_EQ(world.Player().CurrentThemeLevel(), 2);
    EXPECT_EQ(world.Player().CurrentThemeProgress(), 2);
    EXPECT_EQ(world.Game().GlobalLevelIndex(), world.Game().CurrentThemeRow()->level_start_index + 2);

    // Back to the first level: the progress made stays.
    ASSERT_TRUE(actions.JumpToLevel(1));
    world.RunUntil([] { return false; }, 2);
    EXPECT_EQ(world.Player().CurrentThemeLevel(), 0);
    EXPECT_EQ(world.Player().CurrentThemeProgress(), 2);
}

TEST_F(DebugActionsTest, AJumpIsRefusedOutsideTheThemeUnderAFormAndAfterTheLevelEnded) {
    const int count = actions.LevelCount();
    for (int number : {0, -1, count + 1}) {
        EXPECT_TRUE(actions.QueryJumpToLevel(number)) << number;
        EXPECT_FALSE(actions.JumpToLevel(number)) << number;
    }
    // The pause alone brings the refusal for a covering form, and resuming takes it away again.
    world.Game().PauseGame();
    EXPECT_EQ(actions.QueryJumpToLevel(2), "a form covers the level: close it first");
    world.Game().ResumeGame();
    EXPECT_FALSE(actions.QueryJumpToLevel(2));

    ASSERT_NE(world.EndLevelUntilCollectable(), nullptr);
    EXPECT_FALSE(actions.JumpToLevel(2));
    EXPECT_EQ(world.Player().CurrentThemeLevel(), 0) << "nothing changed";
}

TEST_F(DebugActionsTest, TheBoardFillsItsOpenEmptyCellsOnlyWhileItIsShown) {
    EXPECT_EQ(actions.QueryFillMergeBoard(1), "open the board first");
    EXPECT_EQ(actions.FillMergeBoard(1), 0);
    ASSERT_TRUE(world.Game().ShowMergeForm(true));
    CharacterMergeManager& merge = *world.Game().GetCharacterMergeManager();
    ASSERT_TRUE(world.RunUntil([&] { return merge.HasBoard(); }, 120));
    EXPECT_TRUE(actions.QueryFillMergeBoard(actions.MaxFillLevel() + 1)) << "no character above the highest";

    const BigInteger diamonds = world.Player().Diamond();
    // Counted by hand before the fill: a cell may be null, and locked or occupied cells must not
    // count. At least one must be open, or a fill that returns 0 would match without testing
    // anything.
    int open = 0;
    for (MergeSlot* cell : merge.Cells())
        open += cell && cell->IsEmpty() && !cell->IsLocked() ? 1 : 0;
    ASSERT_GT(open, 0);
    EXPECT_EQ(actions.FillMergeBoard(1), open);
    EXPECT_EQ(merge.GetEmptySlot(), nullptr);
    EXPECT_EQ(world.Player().Diamond(), diamonds) << "the characters are free";
    EXPECT_EQ(actions.QueryFillMergeBoard(1), "the board is full");
}

TEST_F(DebugActionsTest, TheSaveDumpIsWrittenInTheProfileWithEveryKey) {
    auto dir = std::filesystem::temp_directory_path() / "tc_debug_dump";
    // Clears what an earlier run left, so the file found is the one written here. Its gold line
    // reads key, tab, type, tab, value.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    world.Context().profileDir = dir;
    actions.AddGold(BigInteger(5));
    auto file = actions.WriteSaveDump();
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, dir / DebugActions::kDumpFile);
    std::stringstream text;
    text << std::ifstream(*file).rdbuf();
    EXPECT_NE(text.str().find("Gold\tstring\t" + world.Player().Gold().ToString() + "\n"), std::string::npos)
        << text.str();
    // This folder was not created, so the dump can't be written and the result is empty.
    world.Context().profileDir = dir / "missing" / "folder";
    EXPECT_FALSE(actions.WriteSaveDump());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tc::game
