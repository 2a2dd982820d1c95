// The video tree: when the first one grows after a tree falls near the lane, and its bonus.
#include "ForestWorld.h"

#include "game/forest/VideoTreeBonus.h"
#include "game/forest/VideoTreeLevel.h"
#include "game/forest/VideoTreeManager.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

using testing_support::ForestWorld;
using testing_support::MakeLevel;

struct BonusCase {
    const char* name;
    VideoTreeBonusInputs in;
    long long bonus;
};

VideoTreeBonusInputs AbOff(std::int64_t gold, int count, int capacity, int maxCount, int maxCapacity) {
    VideoTreeBonusInputs in;
    in.goldReward = gold;
    in.countLevel = count;
    in.capacityLevel = capacity;
    in.maxCountLevel = maxCount;
    in.maxCapacityLevel = maxCapacity;
    return in;
}

VideoTreeBonusInputs AbOn(long long speed, long long count, long long lastSpeed, long long count79) {
    VideoTreeBonusInputs in;
    in.abTest = true;
    in.speedCost = BigInteger(speed);
    in.countCost = BigInteger(count);
    in.lastSpeedCost = BigInteger(lastSpeed);
    in.countCost79 = BigInteger(count79);
    // Ignored with the test on.
    in.goldReward = 999;
    in.maxCountLevel = in.maxCapacityLevel = 1;
    return in;
}

class VideoTreeBonusTable : public ::testing::TestWithParam<BonusCase> {};

TEST_P(VideoTreeBonusTable, Pays) {
    EXPECT_EQ(VideoTreeBonus::Calculate(GetParam().in), BigInteger(GetParam().bonus));
}

INSTANTIATE_TEST_SUITE_P(
    VideoTree, VideoTreeBonusTable,
    ::testing::Values(
        // ceil(150 / 12) + ceil(150 / 10)
        BonusCase{"AbOffLevelsZero", AbOff(150, 0, 0, 12, 10), 13 + 15},
        // ceil(150 × 6 / 12) + ceil(150 × 4 / 10)
        BonusCase{"AbOffHigherLevels", AbOff(150, 5, 3, 12, 10), 75 + 60},
        // 64-bit products: ceil(4e12 × 50 / 7) + ceil(4e12 × 50 / 7)
        BonusCase{"AbOffLargeGold", AbOff(4'000'000'000'000, 49, 49, 7, 7), 2 * 28'571'428'571'429LL},
        BonusCase{"AbOffWithoutCaps", AbOff(150, 0, 0, 0, 10), 0},
        // ceil(2 × (60 + 100) / 5)
        BonusCase{"AbOnNextPrices", AbOn(60, 100, 5000, 7000), 64},
        // ceil(2 × (61 + 100) / 5) = ceil(64.4)
        BonusCase{"AbOnRoundsUp", AbOn(61, 100, 5000, 7000), 65},
        // Speed maxed: the last speed price stands in.
        BonusCase{"AbOnSpeedMax", AbOn(-1, 100, 5000, 7000), 2040},
        // Both maxed: the last speed price and count price 79, ceil(2 × 12001 / 5).
        BonusCase{"AbOnBothMax", AbOn(-1, -1, 5000, 7001), 4801}),
    [](const ::testing::TestParamInfo<BonusCase>& info) { return std::string(info.param.name); });

// The level as the video tree sees it, counting the offers.
struct RecordingVideoLevel : VideoTreeLevel {
    VideoTreeBonusInputs BonusInputs() const override { return inputs; }
    void OfferVideoTreeBonus() override { ++offers; }
    VideoTreeBonusInputs inputs = AbOff(150, 0, 0, 12, 10);
    int offers = 0;
};

// One area with trees on the lane (x 0) and off it (x 20).
class VideoTreeTimer : public ::testing::Test {
protected:
    VideoTreeTimer() {
        world.level.levelData = MakeLevel({{20, 1}, {20, 2}, {0, 3}, {20, 4}, {20, 5}}, {}, {0});
        world.manager->SpawnTrees();
        video = world.manager->VideoTreeManager();
        video->SetLevel(&level);
        interval = static_cast<float>(DefaultConfig::Load(world.context.resources).VideoTreeInterval);
    }
    void Fell(int slot) { world.manager->TreeAt(slot)->ApplyDamage(nullptr, 1000.f); }
    // Steps the manager as the crowd would until a video tree stands; the seconds it took.
    float SecondsUntilTheTreeStands(float limit) {
        constexpr float dt = 1.f / 60.f;
        float t = 0.f;
        for (; t < limit && !video->CurrentVideoTree.Alive(); t += dt)
            video->OnUpdate(dt, dt);
        return t;
    }
    ForestWorld world;
    RecordingVideoLevel level;
    VideoTreeManager* video = nullptr;
    float interval = 0.f;
};

TEST_F(VideoTreeTimer, FirstTreeComesTheIntervalAndTwoSecondsAfterALaneTreeFalls) {
    ASSERT_GT(interval, 0.f);
    Fell(2); // on the lane
    const float t = SecondsUntilTheTreeStands(interval + 10.f);
    EXPECT_GT(t, interval + 2.f);
    EXPECT_LT(t, interval + 2.1f);
    EXPECT_TRUE(video->IsVideoTreeAvailable);
}

TEST_F(VideoTreeTimer, WithoutALaneTreeTheTryRepeatsEverySecondAndGrowsSoonAfterOneFalls) {
    Fell(0); // off the lane: no spot
    EXPECT_GE(SecondsUntilTheTreeStands(interval + 30.f), interval + 30.f);
    EXPECT_FALSE(video->CurrentHasVideoTree());
    Fell(2);
    const float t = SecondsUntilTheTreeStands(10.f);
    EXPECT_GT(t, 2.f);
    EXPECT_LT(t, 3.1f) << "the next try within a second, then the 2 s growth";
}

TEST_F(VideoTreeTimer, ItsFallOffersTheBonusOnceAndTheTimerStartsAgain) {
    Fell(2);
    SecondsUntilTheTreeStands(interval + 10.f);
    Tree* tree = video->CurrentVideoTree.Get();
    ASSERT_NE(tree, nullptr);
    tree->ApplyDamage(nullptr, 1000.f);
    video->OnUpdate(0.6f, 0.6f);
    EXPECT_EQ(level.offers, 1);
    EXPECT_EQ(video->CurrentRewad(), BigInteger(28));
    EXPECT_TRUE(video->SpawnTimerEnabled());
    EXPECT_LT(video->VideoTreeSpawnTimer(), 0.7f);
}

TEST_F(VideoTreeTimer, AVideoTreeFelledInTheBossStageOffersNothing) {
    Fell(2);
    SecondsUntilTheTreeStands(interval + 10.f);
    Tree* tree = video->CurrentVideoTree.Get();
    ASSERT_NE(tree, nullptr);
    world.player->SetIsBossStageState(true);
    tree->ApplyDamage(nullptr, 1000.f);
    video->OnUpdate(0.6f, 0.6f);
    EXPECT_EQ(level.offers, 0);
    EXPECT_EQ(video->CurrentRewad(), BigInteger(0));
}

} // namespace
} // namespace tc::game
