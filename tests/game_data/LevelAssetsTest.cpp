/*
 * Checks how two JSON assets become structs: DefaultConfig falls back to a default field by field,
 * while LevelData refuses the whole asset when a position is malformed. The level tests start from
 * SmallLevel and look at single fields, the split of trees into areas, and the logged error.
 */
#include "engine/core/LogCapture.h"
#include "game/data/DefaultConfig.h"
#include "game/data/LevelData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tc::game {
namespace {

TEST(DefaultConfig, CodeDefaultsApplyWhereTheAssetIsSilent) {
    // Only two fields are given, so the other values below are defaults from the code.
    auto config = DefaultConfig::FromJson(nlohmann::json{{"truckSpeed", 8.5}, {"BossLevels", {14, 27}}});
    EXPECT_FLOAT_EQ(config.truckSpeed, 8.5f);
    EXPECT_FLOAT_EQ(config.DoubleCoinBoostDuration, 90.0f);
    EXPECT_FLOAT_EQ(config.DoubleSpeedBoostDuration, 60.0f);
    EXPECT_FLOAT_EQ(config.BoostDisplayDuration, 30.0f);
    EXPECT_FLOAT_EQ(config.BoostRamdomInterval, 15.0f);
    EXPECT_EQ(config.MaxOfflineSeconds, 9000);
    EXPECT_EQ(config.MinOfflineSeconds, 120);
    EXPECT_EQ(config.VideoTreeInterval, 120);
    EXPECT_EQ(config.ParachuteRewardInterval, 60);
    EXPECT_FLOAT_EQ(config.InterstitialInterval, 30.0f);
    EXPECT_TRUE(config.IsBossLevel(27));
    EXPECT_FALSE(config.IsBossLevel(13));
}

TEST(DefaultConfig, AWronglyTypedFieldKeepsItsDefault) {
    LogCapture log;
    // A string where a number belongs costs only this field, and one message names it.
    auto config = DefaultConfig::FromJson(nlohmann::json{{"MaxOfflineSeconds", "lots"}});
    EXPECT_EQ(config.MaxOfflineSeconds, 9000);
    EXPECT_EQ(log.Count("MaxOfflineSeconds"), 1);
}

// Four trees at z 4, 6, 7 and 3 meet a single bound at 5. The last lies back below the bound to
// show that the area index does not go down again.
nlohmann::json SmallLevel() {
    return nlohmann::json::parse(R"({
      "normalTreePrefabNames": ["Spring_Birch"],
      "areaBoundZ": [5.0],
      "normalTreeSpawnDatas": [
        {"position": [0, 4], "rotation": 10, "treePrefabIndex": 0},
        {"position": [1, 6], "rotation": 0, "treePrefabIndex": 0},
        {"position": [2, 7], "rotation": 0, "treePrefabIndex": 0},
        {"position": [3, 3], "rotation": 0, "treePrefabIndex": 0}],
      "enviromentSpawnDatas": [{"postion": [9, 0, 1], "rotation": 90, "name": "Spring_Rock"}],
      "areas": [{"truckTargetPos": [7, 0, 0]}, {"truckTargetPos": [7, 0, 8], "cameraPos": [1.5, 18, 2]}],
      "bossLevel": true, "bossPos": [0, 20], "lightColor": [1, 0.9, 0.8, 1],
      "navigation": {"ground": [-30, -8, 30, 30], "obstacles": [[9, 1, 1.6, 1.4, 90]]}
    })");
}

TEST(LevelData, ReadsTheAssetFields) {
    auto level = LevelData::FromJson(SmallLevel(), "test");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->normalTreeSpawnDatas.size(), 4u);
    EXPECT_FLOAT_EQ(level->normalTreeSpawnDatas[0].rotation, 10.0f);
    EXPECT_EQ(level->enviromentSpawnDatas[0].name, "Spring_Rock");
    // The second of the three numbers is y; for the two numbers of bossPos the second lands in y
    // as well.
    EXPECT_FLOAT_EQ(level->areas[1].cameraPos.y, 18.0f);
    EXPECT_TRUE(level->bossLevel);
    EXPECT_FLOAT_EQ(level->bossPos.y, 20.0f);
    EXPECT_FLOAT_EQ(level->lightColor.g, 0.9f);
    // Not in the JSON, so this is the default.
    EXPECT_FLOAT_EQ(level->lightIntensity, 1.0f);
    ASSERT_EQ(level->navigation.obstacles.size(), 1u);
    EXPECT_FLOAT_EQ(level->navigation.obstacles[0].yawDegrees, 90.0f);
}

TEST(LevelData, FirstTreeBeyondABoundStaysInItsArea) {
    auto level = LevelData::FromJson(SmallLevel(), "test");
    // The tree at z 6 is the first beyond the bound 5: it stays in area 0, the next ones move on,
    // and the index never steps past the last bound, whatever later z values are.
    EXPECT_EQ(level->AreaIndexOfTrees(), (std::vector<int>{0, 0, 1, 1}));
    // Without bounds there is nothing to step past, so even z 7 stays in area 0.
    level->areaBoundZ.clear();
    EXPECT_EQ(level->AreaIndexOfTrees(), (std::vector<int>{0, 0, 0, 0}));
}

TEST(LevelData, MalformedAssetIsRefusedWithItsPath) {
    auto json = SmallLevel();
    // Two numbers where three are needed. The error names the asset by the path passed in, then
    // the field.
    json["areas"][0]["truckTargetPos"] = {1, 2};
    LogCapture log;
    EXPECT_FALSE(LevelData::FromJson(json, "LevelData/X/Level01").has_value());
    EXPECT_EQ(log.Count("Level asset 'LevelData/X/Level01' is malformed: truckTargetPos"), 1);
}

} // namespace
} // namespace tc::game
