/*
 * Tests the manager's life cycle of trees: spawning them into areas, handing them out to workers,
 * and moving the level on when an area is cleared. Trees sit in one array where each area owns a
 * run of neighbouring slots, with its free trees at the front of the run. Felling trees through
 * normal damage leads to the calls recorded by the game, which send trucks off, call new ones and
 * start the boss stage. A video tree can hold that advance back, so its spot, growth, fall and
 * reset are tested together with it.
 */
#include "ForestWorld.h"

#include "game/forest/TreeHandle.h"
#include "game/forest/VideoTreeManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

namespace tc::game {
namespace {

using testing_support::ForestWorld;
using testing_support::MakeLevel;

// Spots are (x, z) pairs in spawn order, and bounds are z values between areas. Progress is the
// number of leading entries already felled, and minArea the first area that still has trees.
struct SpawnCase {
    const char* name;
    std::vector<glm::vec2> spots;
    std::vector<float> bounds;
    int areaCount;
    int progress;
    std::vector<int> totals; // per area
    int minArea;
};

class SpawnTest : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnTest, TreesFallIntoAreasByBoundsAndProgress) {
    const SpawnCase& c = GetParam();
    ForestWorld world;
    // Level data and progress must both be set before SpawnTrees, which reads them once to build
    // the slots. The lanes at x 30 play no part in these cases.
    world.level.levelData =
        MakeLevel(c.spots, c.bounds, std::vector<float>(static_cast<std::size_t>(c.areaCount), 30.f));
    world.player->SetNormalTreeProgress(c.progress);
    world.manager->SpawnTrees();

    const auto& areas = world.manager->TreeAreas();
    ASSERT_EQ(areas.size(), c.totals.size());
    // Areas follow each other in the slot array without gaps, so each one starts where the totals
    // before it end.
    int start = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i].totalCount, c.totals[i]) << "area " << i;
        EXPECT_EQ(areas[i].startIndex, start) << "area " << i;
        EXPECT_EQ(areas[i].remainFreeCount, c.totals[i]);
        EXPECT_EQ(areas[i].remainAliveCount, c.totals[i]);
        // Each slot in the run must hold a tree that names this same area, which ties the counts
        // to the trees themselves.
        for (int slot = start; slot < start + c.totals[i]; ++slot)
            EXPECT_EQ(world.manager->TreeAt(slot)->AreaIndex(), static_cast<int>(i));
        start += c.totals[i];
    }
    EXPECT_EQ(world.manager->TotalTreeCount(), start);
    EXPECT_EQ(world.manager->MinAreaIndex(), c.minArea);
    EXPECT_NE(world.context.scene.Find("Level/Tree Root"), nullptr);
}

// In oneStepPerEntry, z 30 passes both bounds but stays in area 0 and moves on to area 1; z 31
// passes 12, stays in area 1 and moves on to area 2, where z 32 lands. In progressEmptiesArea0 the
// skipped tree at z 7 still moves the area on, so both trees left belong to area 1. With
// everything skipped no area has trees, and the minimum stays at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnTest,
    ::testing::Values(
        // The first tree beyond a bound (z 7 > 6) still belongs to area 0; the next one is area 1.
        SpawnCase{"bounds", {{0, 1}, {0, 3}, {0, 7}, {0, 9}, {0, 11}}, {6}, 2, 0, {3, 2}, 0},
        // One step per entry at most: two bounds passed at once still step by one.
        SpawnCase{"oneStepPerEntry", {{0, 1}, {0, 30}, {0, 31}, {0, 32}}, {6, 12}, 3, 0, {2, 1, 1}, 0},
        SpawnCase{"absentBounds", {{0, 1}, {0, 30}, {0, 60}}, {}, 2, 0, {3, 0}, 0},
        // Progress skips the first entries; an area left empty is passed over.
        SpawnCase{"progressEmptiesArea0", {{0, 1}, {0, 7}, {0, 9}, {0, 11}}, {6}, 2, 2, {0, 2}, 1},
        SpawnCase{"progressEqualsEntries", {{0, 1}, {0, 7}, {0, 9}}, {6}, 2, 3, {0, 0}, INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreeManagerTest, HandOutTakesTheCurrentAreaAndLowerSlotOnTies) {
    ForestWorld world;
    // Area 0 holds slots 0..4 (the tree at z 9 is the first beyond the bound and stays); slots 1
    // and 2 are equally near (0, 0, 2); slot 3 is the front (lowest z).
    world.level.levelData = MakeLevel({{-2, 2}, {1, 3}, {1, 1}, {5, 0.5f}, {9, 9}, {0, 10}}, {4}, {30, 30});
    world.manager->SpawnTrees();
    ASSERT_EQ(world.manager->TreeAreas()[0].totalCount, 5);
    // The trees are remembered by their first slots, because each hand-out below may swap the
    // slots around.
    Tree* slot0 = world.manager->TreeAt(0);
    Tree* slot1 = world.manager->TreeAt(1);
    Tree* slot2 = world.manager->TreeAt(2);
    Tree* slot3 = world.manager->TreeAt(3);
    Tree* slot4 = world.manager->TreeAt(4);

    // Slots 1 and 2 are both √2 away from (0, 0, 2), while slot 0 is 2 away.
    EXPECT_EQ(world.manager->GetNearestTree({0, 0, 2}), slot1) << "equal distances: the lower slot wins";
    // Swapped with the last free slot; the free range shrinks.
    EXPECT_EQ(world.manager->TreeAt(4), slot1);
    EXPECT_EQ(world.manager->TreeAt(1), slot4);
    EXPECT_EQ(world.manager->TreeAreas()[0].remainFreeCount, 4);

    // The free run now holds trees 0, 4, 2 and 3. The front choice looks at z alone, so tree 3
    // wins with 0.5 although it stands at x 5.
    EXPECT_EQ(world.manager->GetNearestTreeOnZAxis(), slot3);
    EXPECT_EQ(world.manager->GetNearestTree({0, 0, 2}), slot2);
    // Trees 0 and 4 are left, at z 2 and 9. Taking them one at a time shows that the area stays
    // current until its last free tree is gone.
    EXPECT_EQ(world.manager->GetNearestTreeOnZAxis(), slot0);
    EXPECT_EQ(world.manager->GetCurrentTreeArea(), 0);
    EXPECT_EQ(world.manager->GetNearestTreeOnZAxis(), slot4);
    // Area 0 is all taken: hand-out moves on to area 1, then runs dry.
    EXPECT_EQ(world.manager->GetCurrentTreeArea(), 1);
    // Handing out needs no felling: area 1 opens up as soon as area 0 has no free tree, even
    // though all of its trees still stand.
    EXPECT_EQ(world.manager->GetNearestTree({0, 0, 0})->AreaIndex(), 1);
    EXPECT_EQ(world.manager->GetCurrentTreeArea(), -1);
    EXPECT_EQ(world.manager->GetNearestTree({0, 0, 0}), nullptr);
    EXPECT_EQ(world.manager->GetNearestTreeOnZAxis(), nullptr);
}

// Three areas, two trees each (the tree just beyond a bound stays in the area before it); each felled tree is
// reported as its death would.
class AreaAdvanceTest : public ::testing::Test {
protected:
    AreaAdvanceTest() {
        // Slots 0 and 1 (z 1 and 7) form area 0, slots 2 and 3 (z 8 and 13) area 1, slots 4 and 5
        // area 2. The trees at 7 and 13 are the first beyond 6.5 and 12.5, so they stay in the
        // area that ends there.
        world.level.levelData =
            MakeLevel({{0, 1}, {0, 7}, {0, 8}, {0, 13}, {0, 14}, {0, 15}}, {6.5f, 12.5f}, {0, 0, 0});
        world.manager->SpawnTrees();
    }
    // Fells the tree in one hit, 1000 being more than its hit points. The tests using this hand
    // out no tree, so a slot number still means the spot at that place in the list.
    void Fell(int slot) {
        Tree* tree = world.manager->TreeAt(slot);
        tree->ApplyDamage(nullptr, 1000.f);
    }
    ForestWorld world;
};

TEST_F(AreaAdvanceTest, ClearedAreaSendsItsTruckOffAndCallsTheNextOnce) {
    Fell(0);
    EXPECT_TRUE(world.level.truckLeaves.empty());
    // The second death empties area 0. Its truck leaves, the one for area 1 is called, and the
    // saved area index moves with them.
    Fell(1);
    EXPECT_EQ(world.level.truckLeaves, std::vector<int>{0});
    EXPECT_EQ(world.level.newTrucks, std::vector<int>{1});
    EXPECT_EQ(world.player->CurrentAreaIndex(), 1);
    Fell(2);
    Fell(3);
    EXPECT_EQ(world.level.truckLeaves, (std::vector<int>{0, 1}));
    EXPECT_EQ(world.level.newTrucks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(world.manager->NoActiveTrees());
    // With the last area cleared there is no next truck to call; the boss stage starts instead,
    // and once only.
    Fell(4);
    Fell(5);
    EXPECT_TRUE(world.manager->NoActiveTrees());
    EXPECT_EQ(world.level.bossStageCalls, 1);
    EXPECT_EQ(world.level.truckLeaves.size(), 2u) << "the last area's truck is not sent off here";
    // Hits on the dead trees change nothing.
    Fell(5);
    EXPECT_EQ(world.level.bossStageCalls, 1);
}

TEST_F(AreaAdvanceTest, AFutureAreaClearedFirstDoesNotMoveTheTrucks) {
    // Slots 2 and 3 are the whole of area 1, so that area is empty while the player is still in
    // area 0.
    Fell(2);
    Fell(3);
    // Area 0 still stands and is the current area: nothing to do.
    EXPECT_TRUE(world.level.truckLeaves.empty());
    EXPECT_EQ(world.player->CurrentAreaIndex(), 0);
}

TEST_F(AreaAdvanceTest, StandingVideoTreeHoldsTheAdvanceUntilItFalls) {
    VideoTreeManager* video = world.manager->VideoTreeManager();
    Fell(0); // x 0 is on the lane: marks area 0's spot
    glm::vec3 spot;
    ASSERT_TRUE(world.manager->TryGetVideoTreePos(0, spot));
    // Works only because the felled tree above marked a spot; the video tree will grow there.
    ASSERT_TRUE(video->TrySpawnVideoTree(0));
    EXPECT_FALSE(video->TrySpawnVideoTree(0)) << "one video tree at a time";
    EXPECT_TRUE(video->CurrentHasVideoTree());
    // This was the last normal tree of area 0. Without the video tree the truck would leave now.
    Fell(1);
    EXPECT_TRUE(world.level.truckLeaves.empty()) << "held while the video tree grows";

    // The video manager is updated directly, so its timers advance without the rest of the scene.
    // 2.1 s is long enough for the tree to grow up and become available.
    video->OnUpdate(2.1f, 2.1f);
    Tree* tree = video->CurrentVideoTree.Get();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsVideoTree());
    EXPECT_TRUE(video->IsVideoTreeAvailable);
    EXPECT_EQ(tree->GetTransform().Position(), spot);

    tree->ApplyDamage(nullptr, 1000.f);
    // Two updates of 0.3 s bracket the delay: it is still running after the first and over after
    // the second.
    video->OnUpdate(0.3f, 0.3f);
    EXPECT_TRUE(world.level.truckLeaves.empty()) << "a felled video tree counts after its delay";
    video->OnUpdate(0.3f, 0.3f);
    EXPECT_FALSE(video->CurrentHasVideoTree());
    // The advance that was held back is made up for now, with the same calls as for an area
    // without a video tree.
    EXPECT_EQ(world.level.truckLeaves, std::vector<int>{0});
    EXPECT_EQ(world.level.newTrucks, std::vector<int>{1});
}

TEST(TreeManagerTest, WithoutAVideoTreeTemplateNothingHoldsTheAdvance) {
    // A configuration naming a video tree template that does not exist.
    const auto root = std::filesystem::temp_directory_path() / "tc_forest_missing_video_tree";
    std::filesystem::create_directories(root / "Config");
    {
        // The inner block closes the stream, so the configuration is written out in full before
        // the world below reads it.
        std::ofstream config(root / "Config" / "DefaultConfig.json");
        config << R"({"VideoTreeAssetName": "NoSuchTree", "VideoTreeInterval": 120})";
    }
    // The extra root is searched first, so this configuration replaces the shipped one.
    ForestWorld world({root});
    world.level.levelData = MakeLevel({{0, 1}, {0, 7}, {0, 8}}, {6.5f}, {0, 0});
    world.manager->SpawnTrees();
    VideoTreeManager* video = world.manager->VideoTreeManager();
    world.manager->TreeAt(0)->ApplyDamage(nullptr, 1000.f);
    glm::vec3 spot;
    // Proves that a spot is marked, so the refusal that follows comes from the missing template
    // and not from a missing place.
    ASSERT_TRUE(world.manager->TryGetVideoTreePos(0, spot));
    EXPECT_FALSE(video->TrySpawnVideoTree(0));
    // The refused spawn must leave nothing pending, or area 0 would wait for a video tree that
    // can't come.
    world.manager->TreeAt(1)->ApplyDamage(nullptr, 1000.f);
    EXPECT_EQ(world.level.truckLeaves, std::vector<int>{0});
    EXPECT_EQ(world.level.newTrucks, std::vector<int>{1});
    std::filesystem::remove_all(root);
}

TEST_F(AreaAdvanceTest, ResetDropsTreesAndAPendingVideoTreeComesBackSoon) {
    VideoTreeManager* video = world.manager->VideoTreeManager();
    Fell(0);
    // Leaves the video tree still growing, so the reset meets it before it has become a tree.
    ASSERT_TRUE(video->TrySpawnVideoTree(0));
    TreeHandle handle(world.manager->TreeAt(3));
    // Set by hand, as trees are still standing, to show that the reset clears the flag.
    world.manager->SetNoActiveTrees(true);
    world.manager->ResetState();
    // One frame lets the destruction of the old trees take effect before the handle is checked.
    world.Frames(1);
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(world.manager->TotalTreeCount(), 0);
    EXPECT_FALSE(world.manager->NoActiveTrees());
    EXPECT_FALSE(video->CurrentHasVideoTree());
    // A video tree cut off by the reset isn't forgotten: the timer is put at 59, and the growth
    // delay of the old one no longer runs.
    EXPECT_FLOAT_EQ(video->VideoTreeSpawnTimer(), 59.f);
    EXPECT_FALSE(video->SpawnDelayRunning());
}

TEST(TreeManagerTest, VideoTreeSpotIsTheFirstFelledTreeNearTheLane) {
    struct Case {
        float x;
        bool marks;
    };
    // Lane at x 7: within 7 units marks the spot, beyond does not.
    for (Case c : {Case{0.f, true}, Case{14.f, true}, Case{-0.5f, false}, Case{14.5f, false}}) {
        ForestWorld world;
        // No bounds and one lane at x 7 put both trees in area 0. The second stands on the lane
        // itself, so it can mark the spot whenever the first could not.
        world.level.levelData = MakeLevel({{c.x, 1}, {7, 2}}, {}, {7});
        world.manager->SpawnTrees();
        world.manager->TreeAt(0)->ApplyDamage(nullptr, 1000.f);
        // Starts at -1 so that the zero written on failure can be told from a value left alone.
        glm::vec3 spot{-1.f};
        EXPECT_EQ(world.manager->TryGetVideoTreePos(0, spot), c.marks) << c.x;
        EXPECT_EQ(spot, c.marks ? glm::vec3(c.x, 0, 1) : glm::vec3(0.f)) << c.x;
        // Only the first one counts.
        world.manager->TreeAt(1)->ApplyDamage(nullptr, 1000.f);
        // If the first tree marked the spot, felling the second must not move it. At x -0.5 or
        // 14.5 the first is 7.5 away and marks nothing, so the second one's place is taken.
        world.manager->TryGetVideoTreePos(0, spot);
        EXPECT_EQ(spot, c.marks ? glm::vec3(c.x, 0, 1) : glm::vec3(7, 0, 2)) << c.x;
    }
    // A world with no trees spawned has no area 3. The lookup fails for an index out of range and
    // still zeroes the output.
    ForestWorld world;
    glm::vec3 spot{1.f};
    EXPECT_FALSE(world.manager->TryGetVideoTreePos(3, spot)) << "no such area";
    EXPECT_EQ(spot, glm::vec3(0.f));
}

TEST(TreeManagerTest, EntriesSkippedByProgressStillMarkTheVideoTreeSpot) {
    ForestWorld world;
    // The lane is at x 0. Progress 2 skips the first two entries: the one at x 30 is too far away
    // to mark, the one at x 2 is near enough and marks the spot although its tree is never made.
    world.level.levelData = MakeLevel({{30, 1}, {2, 2}, {3, 3}}, {}, {0});
    world.player->SetNormalTreeProgress(2);
    world.manager->SpawnTrees();
    glm::vec3 spot;
    ASSERT_TRUE(world.manager->TryGetVideoTreePos(0, spot));
    EXPECT_EQ(spot, glm::vec3(2, 0, 2));
    // Only the third entry becomes a tree; it is also near the lane but comes after the spot was
    // taken.
    EXPECT_EQ(world.manager->TreeAreas()[0].totalCount, 1);
}

} // namespace
} // namespace tc::game
