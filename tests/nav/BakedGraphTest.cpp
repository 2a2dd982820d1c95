#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"
#include "engine/nav/NavLevelInput.h"
#include "engine/nav/NavWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

namespace tc {
namespace {

namespace fs = std::filesystem;

TEST(BakedGraph, TheBuildBakesTheFixturesAndTheGameLoadsThem) {
    Resources resources({fs::path(TC_NAV_BAKED_ROOT)});
    NavWorld world;
    ASSERT_TRUE(world.LoadAsset(resources, "NavTestWallField"));
    EXPECT_FALSE(world.IsWalkable({0, 0, 10}));
    EXPECT_TRUE(world.IsWalkable({0, 0, 5}));
    // Named after the file when the level has no "path_asset".
    ASSERT_TRUE(world.LoadAsset(resources, "no_path_asset"));
    EXPECT_TRUE(world.IsWalkable({4, 0, 4}));
    EXPECT_FALSE(world.IsWalkable({0, 0, 5})) << "the new graph replaced the old one";

    LogCapture log;
    EXPECT_FALSE(world.LoadAsset(resources, "NoSuchLevel"));
    EXPECT_TRUE(world.HasGraph());
}

TEST(BakedGraph, EveryLevelOfTheGameHasItsGraph) {
    const fs::path levels = fs::path(TC_ASSETS_DIR) / "LevelData";
    if (!fs::exists(levels))
        GTEST_SKIP() << "no level files yet";
    Resources resources(Resources::DefaultRoots());
    std::map<std::string, fs::path> names;
    int checked = 0;
    for (auto& entry : fs::recursive_directory_iterator(levels)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        std::string error;
        auto input =
            NavLevelInput::FromLevelJson(nlohmann::json::parse(in), entry.path().stem().string(), &error);
        if (!input)
            continue;
        auto [it, added] = names.emplace(input->pathAsset, entry.path());
        if (!added) {
            ADD_FAILURE() << it->second << " and " << entry.path() << " both name the graph '"
                          << input->pathAsset << "'; each level file needs its own \"path_asset\".";
            continue;
        }
        NavWorld world;
        EXPECT_TRUE(world.LoadAsset(resources, input->pathAsset)) << entry.path();
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no level has a navigation block yet";
}

} // namespace
} // namespace tc
