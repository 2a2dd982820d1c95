/*
 * Bakes small levels in memory and probes the result, so the JSON reader, the baker, the byte
 * format and the loader are all exercised together. The first two tests go through the fixture's
 * bake helpers into a NavWorld and ask IsWalkable at chosen points. The last stops at
 * NavLevelInput and checks what it accepts, names and refuses, without baking.
 */
#include "NavFixture.h"

#include "engine/nav/NavLevelInput.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using nlohmann::json;

TEST(NavBake, DecorationFootprintIsCutAndWidenedByTheAgentRadius) {
    NavWorld world;
    ASSERT_TRUE(world.Load(test::BakeFixture("wall_field.json"), "wall_field"));
    // The wall spans x -6..6, z 9.5..10.5; agents of radius 0.4 keep that far from it.
    EXPECT_FALSE(world.IsWalkable({0, 0, 10}));
    // The wall ends at z 10.5 and the radius carries the blocked strip on to 10.9, so 10.7 is
    // refused although it lies outside the wall itself. On the near side the strip starts at 9.1,
    // which covers 9.3.
    EXPECT_FALSE(world.IsWalkable({0, 0, 10.7f}));
    EXPECT_FALSE(world.IsWalkable({5.9f, 0, 9.3f}));
    EXPECT_TRUE(world.IsWalkable({0, 0, 11.5f}));
    EXPECT_TRUE(world.IsWalkable({0, 0, 8.5f}));
    EXPECT_TRUE(world.IsWalkable({7.5f, 0, 10}));
    // The ground edge is eroded too.
    EXPECT_FALSE(world.IsWalkable({9.9f, 0, 0}));
    EXPECT_TRUE(world.IsWalkable({9.2f, 0, 0}));
}

TEST(NavBake, ObstacleYawTurnsTheFootprintLikeATransform) {
    struct Case {
        float yaw;
        glm::vec3 blocked;
        glm::vec3 open;
    };
    // An 8 x 1 footprint: along x at yaw 0, along z at yaw 90 (+z turns towards +x).
    for (const Case& c : {Case{0.f, {3, 0, 0}, {0, 0, 3}}, Case{90.f, {0, 0, 3}, {3, 0, 0}},
                          Case{45.f, {2.5f, 0, -2.5f}, {2.5f, 0, 2.5f}}}) {
        json level = {{"navigation", {{"ground", {-10, -10, 10, 10}}, {"obstacles", {{0, 0, 8, 1, c.yaw}}}}}};
        NavWorld world;
        ASSERT_TRUE(world.Load(test::BakeJson(level), "yaw"));
        EXPECT_FALSE(world.IsWalkable(c.blocked)) << "yaw " << c.yaw;
        EXPECT_TRUE(world.IsWalkable(c.open)) << "yaw " << c.yaw;
    }
}

TEST(NavBake, LevelInputReadsNameAndRejectsMalformedBlocks) {
    std::string error;
    auto named = NavLevelInput::FromLevelJson(test::ReadFixtureJson("wall_field.json"), "stem", &error);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->pathAsset, "NavTestWallField");
    ASSERT_EQ(named->obstacles.size(), 2u);
    EXPECT_FLOAT_EQ(named->obstacles[1].yawDegrees, 45.f);
    auto unnamed = NavLevelInput::FromLevelJson(test::ReadFixtureJson("no_path_asset.json"), "stem", &error);
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->pathAsset, "stem");

    // Folders below the root become part of the name, joined by an underscore, which keeps equal
    // file names in different folders apart. A path outside the root falls back to the bare file
    // stem.
    EXPECT_EQ(NavLevelInput::DefaultGraphName("/a/LevelData/SpringForest/Level01.json", "/a/LevelData"),
              "SpringForest_Level01");
    EXPECT_EQ(NavLevelInput::DefaultGraphName("/a/LevelData/Level02.json", "/a/LevelData"), "Level02");
    EXPECT_EQ(NavLevelInput::DefaultGraphName("/b/Level03.json", "/a/LevelData"), "Level03");

    // An empty result has two meanings, and the error text tells them apart: left empty, the level
    // simply has no navigation.
    EXPECT_FALSE(NavLevelInput::FromLevelJson(json{{"path_asset", "x"}}, "stem", &error));
    EXPECT_TRUE(error.empty()) << "a level without navigation is not an error";

    for (const char* bad : {
             R"({"navigation": []})",
             R"({"navigation": {"ground": [0, 0, 10]}})",
             R"({"navigation": {"ground": [10, 0, 0, 10]}})",
             R"({"navigation": {"ground": [0, 0, 10, "a"]}})",
             R"({"navigation": {"ground": [0, 0, 10, 10], "obstacles": [[1, 1, -2, 2, 0]]}})",
             R"({"navigation": {"ground": [0, 0, 10, 10], "obstacles": [[1, 1, 2]]}})",
             R"({"navigation": {"ground": [0, 0, 10, 10], "obstacles": {}}})",
             R"({"path_asset": 3, "navigation": {"ground": [0, 0, 10, 10]}})",
         }) {
        EXPECT_FALSE(NavLevelInput::FromLevelJson(json::parse(bad), "stem", &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
} // namespace tc
