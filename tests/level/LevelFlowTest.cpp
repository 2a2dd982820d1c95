/*
 * Covers the level loop from the gold arithmetic up to whole levels played headless, with payment,
 * settling after a crash, ads and the boss stage. Most tests drive a LevelTestWorld; the
 * controller test builds its own context to look at the services before any frame runs. Tests that
 * need a restart keep one MemoryPreferenceStore and let a scope drop the first world, so the next
 * one knows only what was saved. Worlds must follow one another and not overlap, since they reach
 * the game through the static GameEntry.
 */
#include "LevelTestWorld.h"

#include "engine/host/ScriptedHost.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/ui/HudLevelFlow.h"
#include "game/ui/MergeFormFlow.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

using testing::LevelTestWorld;

TEST(GoldPerWood, IsTheLevelGoldOverItsTreesRoundedUp) {
    struct Case {
        std::int64_t gold, trees, expected;
    };
    // 1000 / 7 is 142.86 and becomes 143, so seven trees pay 1001 and never less than the level's
    // gold. No trees gives 0 and not a division by zero.
    const Case cases[] = {{1000, 7, 143}, {1000, 10, 100}, {1, 3, 1}, {0, 5, 0}, {1000, 0, 0}};
    for (auto& c : cases)
        EXPECT_EQ(GameManager::GoldPerWood(c.gold, c.trees), c.expected) << c.gold << " / " << c.trees;
}

TEST(LevelController, MakesItsOneMergeBoardAndItsFlowsBeforeTheFirstFrame) {
    LogCapture log;
    EngineContext context{tc::TestEngineOptions(3)};
    GameServices services{context, {.paintUI = false}};
    // Adding the component has to be enough to create the board and both flows: the lookups below
    // come before the first RunFrame.
    auto* game = context.scene.CreateObject("Game")->AddComponent<GameManager>();
    auto* board = context.scene.Service<CharacterMergeManager>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board, game->GetCharacterMergeManager());
    auto* mergeFlow = context.scene.Service<MergeFormFlow>();
    ASSERT_NE(mergeFlow, nullptr);
    EXPECT_EQ(mergeFlow->GetMergeManager(), board) << "the merge form works on the controller's board";
    EXPECT_NE(context.scene.Service<HudLevelFlow>(), nullptr);
    context.scene.Destroy(&game->GetObject());
    // A frame runs before the checks, which leaves room for a destroy that is carried out with the
    // frame. The pointers taken above must not be followed after this.
    context.RunFrame(1.0 / 60.0);
    EXPECT_EQ(context.scene.Service<CharacterMergeManager>(), nullptr);
    EXPECT_EQ(context.scene.Service<MergeFormFlow>(), nullptr) << "no service outlives the controller";
}

TEST(LevelFlow, FirstLevelIsFelledDeliveredAndPaidThenEndsOnce) {
    LogCapture log;
    auto store = std::make_shared<MemoryPreferenceStore>();
    LevelTestWorld world(store);
    // Start-up loads the level's data to settle it; the level itself starts a frame later.
    ASSERT_TRUE(world.RunUntil(
        [&] { return world.Stats().levelsStarted == 1 && world.Game().GoldRewardPerWood() > 0; }, 600));
    EXPECT_EQ(log.Count("Wiring:"), 0) << "start-up wires every component and scene object";
    auto& game = world.Game();
    const int trees = static_cast<int>(game.CurrentLevelData()->normalTreeSpawnDatas.size());
    const std::int64_t perWood = game.GoldRewardPerWood();
    ASSERT_GT(trees, 0);
    // The expected value comes from the level's own row, so the test holds when the tables are
    // rebalanced.
    EXPECT_EQ(perWood, GameManager::GoldPerWood(game.CurrentLevelRow()->gold_reward, trees));

    ASSERT_TRUE(world.RunUntil([&] { return game.IsLevelOver(); }, 60 * 240))
        << "the first level ends within 4 minutes";
    EXPECT_EQ(world.Stats().levelsFinished, 1);
    EXPECT_EQ(world.Stats().logsDelivered, trees) << "one log per tree, every one delivered";
    // The sum paid is the rounded price times the trees, which can exceed the row's gold_reward by
    // a little, as 1001 does for 1000 gold and 7 trees.
    EXPECT_EQ(world.Player().Gold(), BigInteger(perWood * trees));
    EXPECT_EQ(world.Player().NormalTreeProgress(), 0);
    EXPECT_EQ(world.Player().CurrentAreaIndex(), 0);
    EXPECT_FALSE(world.Player().IsBossStageState());
    float seconds = world.Stats().levelSeconds.at(0);
    // The pace of the first level is checked apart from its end: one of 150 s would pass the
    // four-minute wait above and fail here.
    EXPECT_GE(seconds, 60.f);
    EXPECT_LE(seconds, 120.f);
    world.RunUntil([] { return false; }, 120);
    EXPECT_EQ(world.Stats().levelsFinished, 1) << "GameOver runs once";
}

// Three starts on one store: the first dies between the last delivery and the payment, the second
// has to pay, and the third has to find nothing left to pay.
TEST(LevelFlow, ALevelFinishedButNotPaidBeforeACrashIsSettledOnceAtTheNextStart) {
    LogCapture log;
    auto store = std::make_shared<MemoryPreferenceStore>();
    int trees = 0;
    std::int64_t diamondReward = 0;
    BigInteger diamondsBefore;
    {
        LevelTestWorld world(store);
        ASSERT_TRUE(world.RunUntil([&] { return world.Game().CurrentLevelData(); }, 600));
        trees = static_cast<int>(world.Game().CurrentLevelData()->normalTreeSpawnDatas.size());
        diamondReward = world.Game().CurrentLevelRow()->diamond_reward;
        // Taken while the level is still running, so it doesn't include this level's reward.
        diamondsBefore = world.Player().Diamond();
        // Every log delivered, the workers still walking home: the game dies here.
        ASSERT_TRUE(world.RunUntil([&] { return world.Player().NormalTreeProgress() == trees; }, 60 * 240));
        // Makes sure the world is dropped inside that gap. Had the level ended already, its reward
        // would be paid and the next start would have nothing to settle.
        ASSERT_FALSE(world.Game().IsLevelOver());
    }
    {
        LevelTestWorld world(store);
        ASSERT_TRUE(world.RunUntil([&] { return world.Game().CurrentLevelData(); }, 600));
        EXPECT_EQ(world.Player().Diamond(), diamondsBefore + BigInteger(diamondReward));
        EXPECT_EQ(world.Player().CurrentThemeLevel(), 1) << "advanced once";
        EXPECT_EQ(world.Player().CurrentThemeProgress(), 1);
        EXPECT_EQ(world.Player().NormalTreeProgress(), 0);
        EXPECT_TRUE(log.Contains("Settling level 0 finished in an earlier run."));
    }
    {
        // Shows that the settling was itself saved: with a reward of 5 the balance stays 5 above
        // the start and doesn't become 10.
        LevelTestWorld world(store);
        ASSERT_TRUE(world.RunUntil([&] { return world.Game().CurrentLevelData(); }, 600));
        EXPECT_EQ(world.Player().Diamond(), diamondsBefore + BigInteger(diamondReward)) << "paid only once";
        EXPECT_EQ(world.Player().CurrentThemeLevel(), 1);
    }
}

TEST(LevelFlow, InterstitialsComeAtMostOncePerIntervalOfGameTime) {
    LogCapture log;
    auto host = std::make_unique<ScriptedHost>();
    host->interstitialReady = true;
    // Taken before the host is moved into the world, which owns it from then on; the pointer is
    // good only while the world lives.
    ScriptedHost* scripted = host.get();
    LevelTestWorld world(std::make_shared<MemoryPreferenceStore>(), std::move(host));
    ASSERT_TRUE(world.RunUntil([&] { return world.Stats().levelsStarted == 1; }, 600));
    auto& game = world.Game();
    game.CheckToShowInterstitial(); // the first one of a run may come at once
    EXPECT_EQ(scripted->Count("internalShowAdsInterstitial"), 1);
    world.RunUntil([] { return false; }, 60 * 20);
    game.CheckToShowInterstitial();
    EXPECT_EQ(scripted->Count("internalShowAdsInterstitial"), 1) << "20 s later: too soon";
    // 20 s and 11 s make 31 s since the first ad. The two checks only place the interval between
    // 20 and 31 s and don't pin its exact length.
    world.RunUntil([] { return false; }, 60 * 11);
    game.CheckToShowInterstitial();
    EXPECT_EQ(scripted->Count("internalShowAdsInterstitial"), 2) << "31 s after the first";
    scripted->interstitialReady = false;
    // Another 31 s go by first, so that the interval can't be what holds the ad back and only the
    // host's answer is tested.
    world.RunUntil([] { return false; }, 60 * 31);
    game.CheckToShowInterstitial();
    EXPECT_EQ(scripted->Count("internalShowAdsInterstitial"), 2) << "none when the host has none ready";
}

TEST(LevelFlow, ABossStageWithTreesStandingReturnsToTheNormalStage) {
    LogCapture log;
    auto store = std::make_shared<MemoryPreferenceStore>();
    {
        LevelTestWorld world(store);
        ASSERT_TRUE(world.RunUntil([&] { return world.Game().CurrentLevelData(); }, 600));
        // Set as soon as the level's data is there, with its trees still standing; the next start
        // then finds a boss stage that doesn't fit the level.
        world.Player().SetIsBossStageState(true);
    }
    LevelTestWorld world(store);
    ASSERT_TRUE(world.RunUntil([&] { return world.Game().CurrentLevelData(); }, 600));
    // One and a half seconds of play give the start-up time to correct the state and bring the
    // first truck.
    world.RunUntil([] { return false; }, 90);
    EXPECT_FALSE(world.Player().IsBossStageState());
    EXPECT_NE(world.Game().GetTruck(0), nullptr) << "the first truck comes as in any normal start";
}

} // namespace
} // namespace tc::game
