/*
 * Checks that graphs baked at build time can be loaded by name through Resources, and that the
 * level data and the graphs agree. The first two tests load small fixture graphs into a NavWorld
 * and probe single points with IsWalkable to tell which graph is in place. The last one walks the
 * real level files, collects the graph name of each in a map, loads each distinct name, and then
 * holds the level table against that map.
 */
#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"
#include "engine/nav/NavLevelInput.h"
#include "engine/nav/NavWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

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
    // A failed load leaves the graph from the load before it in place.
    EXPECT_TRUE(world.HasGraph());
}

// A graph built ahead (a level change to come) is the one the later load puts in place, with no
// read of the file then; a graph that can't be built waits for nobody.
TEST(BakedGraph, APreloadedGraphIsLoadedWithoutReadingTheFileAgain) {
    Resources resources({fs::path(TC_NAV_BAKED_ROOT)});
    NavWorld world;
    ASSERT_TRUE(world.LoadAsset(resources, "no_path_asset"));
    ASSERT_TRUE(world.Preload(resources, "NavTestWallField"));
    EXPECT_TRUE(world.HasPreloaded("NavTestWallField"));
    EXPECT_TRUE(world.IsWalkable({4, 0, 4})) << "the current graph stays until the load";

    // With no roots there is no file to find, so the load below can succeed only from the
    // preloaded graph.
    Resources empty(std::vector<fs::path>{});
    LogCapture log;
    ASSERT_TRUE(world.LoadAsset(empty, "NavTestWallField"));
    EXPECT_FALSE(world.IsWalkable({0, 0, 10}));
    EXPECT_TRUE(world.IsWalkable({0, 0, 5}));
    EXPECT_FALSE(world.HasPreloaded("NavTestWallField")) << "handed over once";
    // The preload was used up by the first load, so this one has to go to the resources and finds
    // nothing.
    EXPECT_FALSE(world.LoadAsset(empty, "NavTestWallField"));

    EXPECT_FALSE(world.Preload(resources, "NoSuchLevel"));
    EXPECT_FALSE(world.HasPreloaded("NoSuchLevel"));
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
        auto input = NavLevelInput::FromLevelJson(
            nlohmann::json::parse(in), NavLevelInput::DefaultGraphName(entry.path(), levels), &error);
        // A level that yields no navigation input is passed over and not counted, which lets the
        // check on the count after the loop skip the test instead of failing it.
        if (!input)
            continue;
        // emplace keeps the first file under a name, so on a clash it->second is the earlier file
        // and entry the later one. Directory order is unspecified, so which of the two comes first
        // can vary.
        auto [it, added] = names.emplace(input->pathAsset, entry.path());
        if (!added) {
            ADD_FAILURE() << it->second << " and " << entry.path() << " both name the graph '"
                          << input->pathAsset << "'; each level file needs its own \"path_asset\".";
            continue;
        }
        // A new world for each level, so no graph carries over from the level before.
        NavWorld world;
        EXPECT_TRUE(world.LoadAsset(resources, input->pathAsset)) << entry.path();
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no level has a navigation block yet";

    // The level table is what the game asks by: every "path_asset" there must have its graph.
    std::ifstream table(fs::path(TC_ASSETS_DIR) / "Data" / "LevelData.csv");
    int column = -1;
    for (std::string line; std::getline(table, line);) {
        // Only rows starting with '*' count; the first of them is the header, the rest are levels.
        // With a header "*,id,path_asset" column becomes 2, and the row "*,7,Foo" then looks up
        // "Foo".
        if (line.empty() || line[0] != '*')
            continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        if (column < 0) {
            auto it = std::find(cells.begin(), cells.end(), "path_asset");
            ASSERT_NE(it, cells.end()) << "LevelData.csv has no path_asset column";
            column = static_cast<int>(it - cells.begin());
            continue;
        }
        // Splitting with getline drops an empty last cell: "*,7," gives two cells, so a path_asset
        // left blank in the last column stops the test here.
        ASSERT_LT(column, static_cast<int>(cells.size())) << line;
        const std::string& name = cells[static_cast<std::size_t>(column)];
        EXPECT_TRUE(names.count(name))
            << "the level table names the graph '" << name << "', no level file bakes it";
    }
}

} // namespace
} // namespace tc
