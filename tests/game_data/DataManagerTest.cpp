/*
 * Checks the static DataManager: which tables LoadData reads and in what order, how lists are
 * filtered and sorted, what lookups by id answer and log, and how a level id leads to an asset
 * path. The tests but the last fill it from SmallTables through an in-memory source; the last
 * reads the shipped tables. What LoadData stores outlives a test, so both fixtures empty it in
 * TearDown. Where a LogCapture is declared after LoadData, it sees only the messages of the calls
 * that follow.
 */
#include "MemoryTables.h"

#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tc::game {
namespace {

using testing_support::MemoryTables;

// A small but complete set of tables.
MemoryTables SmallTables() {
    MemoryTables t;
    t.files["UIForm"] = "*,id,asset_name,ui_group_Name,allow_multi_instance,pause_Covered_ui_form\n"
                        "*,1,MainMenuForm,Main,false,false\n*,2,CharacterMergeForm,Main,false,true\n";
    t.files["GuideForm"] = "*,id,asset_name\n*,1,BuyWorkerGuideForm\n";
    t.files["Entity"] = "*,id,asset_name\n*,40001,fx_a\n*,20001,Worker01\n";
    // Out of id order, and one worker_cost of 0.
    t.files["PropertyCostData"] = "*,id,speed_cost,worker_cost,capacity_cost\n"
                                  "*,3,30,300,3000\n*,1,10,100,1000\n*,2,20,0,2000\n*,4,40,400,-1\n";
    // Its single row shares no price with PropertyCostData, so a price list shows which of the two
    // tables was read.
    t.files["PropertyCostDataB"] = "*,id,speed_cost,worker_cost,capacity_cost\n*,1,7,8,9\n";
    t.files["Tree"] = "*,id,max_hp,wood_asset_name,spawn_stump\n*,101,30,Log_Birch,true\n";
    t.files["BossTree"] = "*,id,max_hp,effect_asset_name\n*,190,2000,fx_boss\n";
    // The rows stand out of display_order, and 30000 has the lowest, 0, so it would lead the
    // character list if it were not left out.
    t.files["Feller"] = "*,id,diamond_price,sprite_name,speed,workers,capacity,damage,display_order\n"
                        "*,20003,90,c3,3.2,4,2,14,30\n*,30000,0,squad,3,3,1,10,0\n"
                        "*,20001,30,c1,3,3,1,10,10\n*,20002,50,c2,3.1,3,1,12,20\n";
    t.files["Effect"] = "*,id,keep_time\n*,40001,1.5\n";
    t.files["LevelData"] = "*,id,gold_reward,level_config_name,path_asset\n"
                           "*,1001,150,Level01,A_Level01\n*,2001,900,Level01,B_Level01\n"
                           "*,2002,950,Level02,B_Level02\n*,2003,990,Level03,B_Level03\n";
    // Both indexes are positions in LevelData counted from 0, and both ends are included: theme 2
    // covers positions 1 to 3, the levels 2001 to 2003.
    t.files["ThemeData"] = "*,id,level_start_index,level_end_index,theme_directory\n"
                           "*,1,0,0,SpringForest\n*,2,1,3,AutumnValley\n";
    t.files["MergeSlot"] = "*,id,unlock_level\n*,1,0\n*,2,3\n";
    t.files["Music"] = "*,id,asset_name\n*,1,music_play\n";
    t.files["Sound"] =
        "*,id,asset_name,priority,loop,volume,spatial_blend,max_distance\n*,10001,s,64,false,1,0,50\n";
    t.files["UISound"] = "*,id,asset_name,priority,volume\n*,10001,ui_click,0,0.8\n";
    t.files["Flurry"] = "*,id,key,param,value\n*,10001,level_start,level,{0}\n";
    t.files["AreaData"] = "*,id,display_name,diamond_reward,asset_name,task_start_index,task_count\n"
                          "*,1,Garden,50,Area01,101,2\n";
    t.files["CraftTaskData"] =
        "*,id,sprite_name,name_display,wood_cost\n*,101,c101,Beds,20\n*,102,c102,Path,26\n";
    return t;
}

class DataManagerTest : public testing::Test {
protected:
    void TearDown() override { DataManager::Reset(); }
};

TEST_F(DataManagerTest, LoadsEveryTableInOrder) {
    auto tables = SmallTables();
    EXPECT_TRUE(DataManager::LoadData(tables.Source(), false));
    const std::vector<std::string> order = {
        "UIForm", "GuideForm", "Entity",    "PropertyCostData", "Tree",         "BossTree",
        "Feller", "Effect",    "LevelData", "ThemeData",        "MergeSlot",    "Music",
        "Sound",  "UISound",   "Flurry",    "AreaData",         "CraftTaskData"};
    // Comparing the whole list makes an added, dropped or moved read fail. PropertyCostDataB is in
    // the small tables too, but must not be asked for when the flag is false.
    EXPECT_EQ(*tables.requested, order);
    EXPECT_EQ(DataManager::DRLevelDataList()->size(), 4u);
    // at(1) is theme 2, whose indexes 1 and 3 are both counted: 3 - 1 + 1 = 3.
    EXPECT_EQ(DataManager::DrThemeDataList()->at(1).TotalLevelCount(), 3);
}

// Each column is filtered on its own, so the lists can differ in length and a position does not
// give the id. Worker costs by id are 100, 0, 300, 400; dropping the 0 of row 2 leaves 300 at
// position 1. The -1 of row 4 drops only its capacity price.
TEST_F(DataManagerTest, PriceListsAreSortedByIdAndSkipNonPositiveValues) {
    auto tables = SmallTables();
    DataManager::LoadData(tables.Source(), false);
    EXPECT_EQ(DataManager::FellerSpeedCostList(), (std::vector<std::int64_t>{10, 20, 30, 40}));
    EXPECT_EQ(DataManager::FellerCountCostList(), (std::vector<std::int64_t>{100, 300, 400}));
    EXPECT_EQ(DataManager::FelerCapacityCostList(), (std::vector<std::int64_t>{1000, 2000, 3000}));
}

TEST_F(DataManagerTest, AbTestReadsOnlyTheBPriceTable) {
    auto tables = SmallTables();
    DataManager::LoadData(tables.Source(), true);
    auto& asked = *tables.requested;
    EXPECT_NE(std::find(asked.begin(), asked.end(), "PropertyCostDataB"), asked.end());
    EXPECT_EQ(std::find(asked.begin(), asked.end(), "PropertyCostData"), asked.end());
    EXPECT_EQ(DataManager::FellerSpeedCostList(), (std::vector<std::int64_t>{7}));
}

TEST_F(DataManagerTest, CharacterLevelsLeaveOutTheSquadAndFollowDisplayOrder) {
    auto tables = SmallTables();
    DataManager::LoadData(tables.Source(), false);
    std::vector<int> ids;
    for (auto* row : DataManager::DrFellers())
        ids.push_back(row->id);
    EXPECT_EQ(ids, (std::vector<int>{20001, 20002, 20003}));
    // Row 30000 is left out of the list but stays reachable by id. The null check comes first
    // because two null pointers would compare equal below.
    ASSERT_NE(DataManager::GetDrFellerByID(30000), nullptr);
    EXPECT_EQ(DataManager::SquadRow(), DataManager::GetDrFellerByID(30000));
}

TEST_F(DataManagerTest, LevelAssetPathUsesTheThemeOfTheLevelId) {
    auto tables = SmallTables();
    DataManager::LoadData(tables.Source(), false);
    // at(3) is level 2003. Its thousands digit less one gives theme position 1, AutumnValley; the
    // file name comes from level_config_name, not from path_asset.
    EXPECT_EQ(AssetUtility::GetLevelDataAsset(DataManager::DRLevelDataList()->at(3)),
              "LevelData/AutumnValley/Level03");
    // By the same arithmetic 9001 asks for position 8, while the small tables hold two themes, so
    // the path is empty and one message names both numbers.
    DRLevelData stray;
    stray.id = 9001;
    LogCapture log;
    EXPECT_EQ(AssetUtility::GetLevelDataAsset(stray), "");
    EXPECT_EQ(log.Count("Can't find theme 8 of level 9001."), 1);
}

// One entry per lookup. The lambdas capture nothing, so they convert to plain function pointers
// and hide the different row types behind a bool.
struct LookupCase {
    const char* name;
    bool (*found)(int id);
    // An id that SmallTables contains; the two must change together.
    int present;
    // Text before the id. Wording and punctuation vary between lookups, so each is spelled out.
    const char* message;
};

const LookupCase kLookups[] = {
    {"UIForm", [](int id) { return DataManager::GetDRUIFormByID(id) != nullptr; }, 2,
     "Can't find target UIForm. ID: "},
    {"Feller", [](int id) { return DataManager::GetDrFellerByID(id) != nullptr; }, 20002,
     "Can't find target DRFeller, ID: "},
    {"Effect", [](int id) { return DataManager::GetDrEffectByID(id) != nullptr; }, 40001,
     "Can't find target DREffect, ID: "},
    {"Entity", [](int id) { return DataManager::GetDREntityByID(id) != nullptr; }, 20001,
     "Can't find target feller data in DataManager.DREntityDic. id: "},
    {"Guide", [](int id) { return DataManager::GetDrGuideFormById(id) != nullptr; }, 1,
     "Can't find target guide form data in DataManager.DRGuideFormDic. id: "},
    {"Music", [](int id) { return DataManager::GetDRMusicById(id) != nullptr; }, 1,
     "Can't find target music DataManager.DRMusicDic. id: "},
    {"Sound", [](int id) { return DataManager::GetDRSoundById(id) != nullptr; }, 10001,
     "Can't find target sound DataManager.DRSoundDic. id: "},
    {"UISound", [](int id) { return DataManager::GetDRUISoundById(id) != nullptr; }, 10001,
     "Can't find target sound DataManager.DRUISoundDic. id: "},
    {"Flurry", [](int id) { return DataManager::GetDRFlurryById(id) != nullptr; }, 10001,
     "Can't find target flurry DataManager.DRFlurryDic. id: "},
    {"CraftTask", [](int id) { return DataManager::GetDrCraftTaskDataById(id) != nullptr; }, 102,
     "Can't find target task DataManager.DrCraftTaskDataDic. id: "},
};

class DataManagerLookup : public testing::TestWithParam<LookupCase> {
protected:
    void TearDown() override { DataManager::Reset(); }
};

TEST_P(DataManagerLookup, FindsPresentIdsAndNamesMissingOnes) {
    auto tables = SmallTables();
    DataManager::LoadData(tables.Source(), false);
    // Starts after loading, so the log holds lookup messages only. A hit must log nothing, which
    // leaves the single line below to the miss.
    LogCapture log;
    EXPECT_TRUE(GetParam().found(GetParam().present));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(GetParam().found(424242));
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, std::string(GetParam().message) + "424242");
}

INSTANTIATE_TEST_SUITE_P(Tables, DataManagerLookup, testing::ValuesIn(kLookups),
                         [](const testing::TestParamInfo<LookupCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DataManagerTest, MissingTableStaysNullAndLookupsStillAnswer) {
    auto tables = SmallTables();
    // Music is read before Sound, so a Sound dictionary at the end shows that loading goes on past
    // the failed table, though the result is false.
    tables.files.erase("Music");
    LogCapture log;
    EXPECT_FALSE(DataManager::LoadData(tables.Source(), false));
    EXPECT_EQ(DataManager::DRMusicDic(), nullptr);
    EXPECT_EQ(DataManager::GetDRMusicById(1), nullptr);
    EXPECT_EQ(log.Count("load data file error = Music"), 1);
    EXPECT_NE(DataManager::DRSoundDic(), nullptr);
}

TEST_F(DataManagerTest, ShippedTablesLoadWithoutAWarning) {
    Resources resources(Resources::DefaultRoots());
    LogCapture log;
    EXPECT_TRUE(DataManager::LoadData(resources, false));
    // A line of any level counts as a failure here, and the check runs before the level files are
    // loaded below.
    for (auto& line : log.Lines())
        ADD_FAILURE() << line.text;
    EXPECT_EQ(DataManager::DrFellers().size(), 30u);
    for (auto& row : *DataManager::DRLevelDataList())
        EXPECT_TRUE(DataManager::LoadLevelData(resources, row).has_value()) << row.id;
}

} // namespace
} // namespace tc::game
