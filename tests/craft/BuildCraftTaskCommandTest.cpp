/*
 * Runs the command that builds a craft task against the shipped tables and an in-memory save. Each
 * test sets wood and progress on the player, calls Build with a task id, and checks the returned
 * status, the command's result and what the player and the store now hold. Together they cover the
 * refusals, an ordinary build, the step to the next area and the last area, which has no next one.
 * A refused build must leave wood and progress as they were.
 */
#include "game/economy/BuildCraftTaskCommand.h"

#include "engine/framework/EventBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/data/DRAreaData.h"
#include "game/data/DataManager.h"
#include "game/data/TableSource.h"
#include "game/economy/CraftProgress.h"
#include "game/save/PlayerData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tc::game {
namespace {

// The shipped areas over a fresh save: area 0 is tasks 101 … 108 (15, 18, … 35 wood, 50 diamonds).
class BuildCraftTask : public ::testing::Test {
protected:
    // The tables must be loaded before any test calls Areas, which dereferences the shared list;
    // TearDown drops them again for the next test.
    void SetUp() override {
        ASSERT_TRUE(DataManager::LoadData(
            TableSource::FromDirectory(std::filesystem::path(TC_ASSETS_DIR) / "Data"), false));
        player = std::make_unique<PlayerData>(store, bus, false);
        player->Init();
    }
    void TearDown() override { DataManager::Reset(); }
    const std::vector<DRAreaData>& Areas() const { return *DataManager::DRAreaDataList(); }
    // The command lives only for this call, so its result is copied into the fixture before it
    // goes.
    CommandStatus Build(int taskId) {
        BuildCraftTaskCommand command(*player, Areas(), taskId);
        const CommandStatus status = RunCommand(command);
        result = command.GetResult();
        return status;
    }
    // The player is built on the store and the bus, so it is declared after them and destroyed
    // before them.
    MemoryPreferenceStore store;
    EventBus bus;
    std::unique_ptr<PlayerData> player;
    BuildCraftTaskCommand::Result result;
};

TEST_F(BuildCraftTask, SpendsTheCostOnceAndSetsTheTasksBit) {
    player->SetWoodAmount(BigInteger(50));
    ASSERT_EQ(Build(101), CommandStatus::Ok);
    EXPECT_EQ(player->WoodAmount(), BigInteger(35));
    EXPECT_EQ(player->CurrentCraftAreaProgress(), 1);
    // Nothing saves explicitly: the store must already hold the new values. The fallbacks "" and
    // -1 differ from the expected values, so a key that was not written fails the check.
    EXPECT_EQ(store.GetString("WoodAmount", ""), "35");
    EXPECT_EQ(store.GetInt("CurrentCraftAreaProgress", -1), 1);
    EXPECT_FALSE(result.areaComplete);
    EXPECT_EQ(Build(101), CommandStatus::InvalidTarget) << "built already";
    EXPECT_EQ(player->WoodAmount(), BigInteger(35));
}

TEST_F(BuildCraftTask, RefusesWhatIsNotOfferedOrNotCovered) {
    // 25 wood would cover task 102 at 18, so the refusal comes from the window and not from the
    // price. 14 is then one short of task 101's 15.
    player->SetWoodAmount(BigInteger(25));
    EXPECT_EQ(Build(102), CommandStatus::InvalidTarget) << "beyond the window of one";
    EXPECT_EQ(Build(201), CommandStatus::InvalidTarget) << "another area's task";
    player->SetWoodAmount(BigInteger(14));
    EXPECT_EQ(Build(101), CommandStatus::NotEnoughWood);
    EXPECT_EQ(player->WoodAmount(), BigInteger(14));
    EXPECT_EQ(player->CurrentCraftAreaProgress(), 0);
    // Pending wood is not spendable until the truck delivers it.
    player->SetPendingWoodAmount(BigInteger(100));
    EXPECT_EQ(Build(101), CommandStatus::NotEnoughWood);
}

TEST_F(BuildCraftTask, TheLastTaskOwesTheRewardAndMovesToTheNextArea) {
    player->SetWoodAmount(BigInteger(1000));
    // Seven of eight bits are set, which leaves only bit 7, task 108. Completing it resets the
    // progress to 0 for the next area, so the full mask 0xff survives only in the result.
    player->SetCurrentCraftAreaProgress(0b0111'1111);
    player->SetAreaViewHintCount(2);
    ASSERT_EQ(Build(108), CommandStatus::Ok);
    EXPECT_TRUE(result.areaComplete);
    EXPECT_FALSE(result.finalArea);
    EXPECT_EQ(result.completedMask, 0xff);
    EXPECT_EQ(player->CurrentCraftAreaIndex(), 1);
    EXPECT_EQ(player->CurrentCraftAreaProgress(), 0);
    EXPECT_EQ(player->AreaViewHintCount(), 3);
    EXPECT_EQ(player->CachedAreaCompleteDiamond(), BigInteger(50));
    EXPECT_EQ(store.GetString("CachedAreaCompleteDiamond", ""), "50");
    EXPECT_EQ(player->WoodAmount(), BigInteger(1000 - 35));
    EXPECT_EQ(player->Stats().AreasBuilt(), 1) << "the statistics count the area";
}

TEST_F(BuildCraftTask, TheFinalAreaStaysCompleteAndAnOwedRewardIsNotOverwritten) {
    const int last = static_cast<int>(Areas().size()) - 1;
    const DRAreaData& area = Areas()[static_cast<std::size_t>(last)];
    player->SetWoodAmount(BigInteger(100'000));
    player->SetCurrentCraftAreaIndex(last);
    // All tasks but the highest are built, and the id below, start index plus count minus one, is
    // that last task.
    player->SetCurrentCraftAreaProgress(CraftProgress::FullMask(area.task_count - 1));
    player->SetCachedAreaCompleteDiamond(BigInteger(7));
    ASSERT_EQ(Build(area.task_start_index + area.task_count - 1), CommandStatus::Ok);
    EXPECT_TRUE(result.areaComplete);
    EXPECT_TRUE(result.finalArea);
    // With no next area to move to, the result carries -1 and the save itself keeps the full mask.
    // The 7 diamonds already owed must be added to, not replaced.
    EXPECT_EQ(result.completedMask, -1);
    EXPECT_EQ(player->CurrentCraftAreaIndex(), last);
    EXPECT_EQ(player->CurrentCraftAreaProgress(), CraftProgress::FullMask(area.task_count));
    EXPECT_EQ(player->CachedAreaCompleteDiamond(), BigInteger(7 + area.diamond_reward));
    EXPECT_EQ(Build(area.task_start_index), CommandStatus::InvalidTarget) << "nothing left to build";
}

} // namespace
} // namespace tc::game
