/*
 * Checks the bit arithmetic behind craft progress, where bit i of a mask says that task i of an
 * area is built. The first tests need no data: they feed masks to the functions that pick the
 * offered tasks, count the built ones and give the percentage text. The last fixture loads the
 * shipped tables, because counting affordable tasks needs each task's cost. Masks are plain ints,
 * so the cases include 32 tasks and a set sign bit.
 */
#include "game/economy/CraftProgress.h"

#include "game/data/DRAreaData.h"
#include "game/data/DataManager.h"
#include "game/data/TableSource.h"
#include "game/ui/CraftAreaItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace tc::game {
namespace {

// The offered list holds task indices from 0, not task ids, in ascending order.
struct WindowCase {
    const char* name;
    int mask;
    int taskCount;
    std::vector<int> offered;
};

class CraftWindow : public ::testing::TestWithParam<WindowCase> {};

// The window's size depends on the mask's value, not on how many bits are set. Mask 0b1011 is 11,
// so two tasks are offered, and the built task 3 is skipped: 2 and 4. With one task left the list
// is simply shorter.
TEST_P(CraftWindow, OffersTheUnbuiltTasksInOrderOneAtATimeBelowThreeThenTwo) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(CraftProgress::OfferedTaskIndices(c.mask, c.taskCount), c.offered);
}

// gtest uses the name field as the test's suffix, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Masks, CraftWindow,
                         ::testing::ValuesIn(std::vector<WindowCase>{
                             {"NewArea", 0, 8, {0}},
                             {"AfterTask0", 1, 8, {1}},
                             {"AfterTasks0And1", 3, 8, {2, 3}},
                             // Task 1 built before task 0: the mask reads 2, still below 3.
                             {"OnlyTask1Built", 2, 8, {0}},
                             {"GapInTheMiddle", 0b1011, 8, {2, 4}},
                             {"LastTaskLeft", 0b0111'1111, 8, {7}},
                             {"AllBuilt", 0xff, 8, {}},
                             {"NoTasks", 0, 0, {}},
                             // The mask's bit 31 makes it negative as an int: one task at a time, never two.
                             {"HighBitOnly", static_cast<int>(0x8000'0000u), 32, {0}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CraftProgress, CountsAndCompletesTheAreasTasksOnly) {
    EXPECT_TRUE(CraftProgress::IsTaskComplete(0b100, 2));
    EXPECT_FALSE(CraftProgress::IsTaskComplete(0b100, 1));
    // Bits above the area's tasks do not count.
    EXPECT_EQ(CraftProgress::BuiltTaskCount(0b1'0000'0111, 3), 3);
    // An area without tasks counts as complete. A full mask of 32 tasks is -1, all bits set;
    // shifting a 32-bit int by 32 is undefined, so that count cannot come from a plain shift.
    EXPECT_TRUE(CraftProgress::IsAreaComplete(0b111, 3));
    EXPECT_FALSE(CraftProgress::IsAreaComplete(0b101, 3));
    EXPECT_TRUE(CraftProgress::IsAreaComplete(0, 0));
    EXPECT_EQ(CraftProgress::FullMask(8), 0xff);
    EXPECT_EQ(CraftProgress::FullMask(32), -1);
    EXPECT_EQ(CraftProgress::WithTask(0b1, 33), 0b11) << "task i uses bit i mod 32";
}

TEST(CraftProgress, PercentTextTruncatesToWholePercent) {
    EXPECT_EQ(CraftAreaItem::ProgressText(CraftProgress::AreaProgress(0b11, 3)), "66%");
    EXPECT_EQ(CraftAreaItem::ProgressText(CraftProgress::AreaProgress(0b1, 3)), "33%");
    EXPECT_EQ(CraftAreaItem::ProgressText(0.666f), "66%");
    // 0.7f is a hair below 0.7: seven of ten tasks still read 70%.
    EXPECT_EQ(CraftAreaItem::ProgressText(CraftProgress::AreaProgress(0b111'1111, 10)), "70%");
    EXPECT_EQ(CraftAreaItem::ProgressText(CraftProgress::AreaProgress(0, 8)), "0%");
}

// The shipped first area: tasks 101 … 108 cost 15, 18, 21, 24, ….
class AvailableTasks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DataManager::LoadData(
            TableSource::FromDirectory(std::filesystem::path(TC_ASSETS_DIR) / "Data"), false));
        // A copy of the row, so that a test can change the area without touching the shared table.
        area = (*DataManager::DRAreaDataList())[0];
    }
    void TearDown() override { DataManager::Reset(); }
    int Count(int mask, long long wood) const {
        return CraftProgress::CalculateAvailableTaskCount(mask, area, BigInteger(wood));
    }
    DRAreaData area;
};

// Each offered task is compared with the whole wood amount on its own: 24 wood counts both tasks 2
// and 3, though building both would take 21 + 24 = 45.
TEST_F(AvailableTasks, CountsTheOfferedTasksTheWoodCovers) {
    EXPECT_EQ(Count(0, 14), 0);
    EXPECT_EQ(Count(0, 15), 1);
    EXPECT_EQ(Count(0, 10'000), 1) << "the window offers one task on a new area";
    EXPECT_EQ(Count(0b11, 21), 1) << "tasks 2 (21) and 3 (24) offered, one affordable";
    EXPECT_EQ(Count(0b11, 24), 2);
    EXPECT_EQ(Count(0xff, 10'000), 0);
}

TEST_F(AvailableTasks, AMissingRowTakesItsPlaceInTheWindowButIsNotCounted) {
    // The window still offers indices 2 and 3, but their ids lead to no row and so to no cost, and
    // even ample wood counts neither.
    area.task_start_index = 9000; // no rows there
    EXPECT_EQ(Count(0b11, 10'000), 0);
    area.task_count = 0;
    EXPECT_EQ(Count(0, 10'000), 0);
}

} // namespace
} // namespace tc::game
