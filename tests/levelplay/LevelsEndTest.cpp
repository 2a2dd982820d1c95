// Every level of the first themes, boss levels included, played with crews from one worker up to
// the largest the theme's count upgrade allows with the best character: each level ends within a
// bound of game time, and every log (and a boss's reward) is delivered and paid once.
#include "tests/levelplay/LevelPlayWorld.h"

#include "engine/core/LogCapture.h"
#include "game/forest/BossTree.h"
#include "game/trucks/Truck.h"
#include "game/workers/Feller.h"
#include "game/workers/GoHomeState.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace tc::game {
namespace {

using testing_support::LevelPlayWorld;

// The levels a sweep plays in each theme, its boss level last. countCap is the theme's
// max_count_level, checked against the table below.
struct ThemeSweep {
    const char* directory;
    int theme;
    std::vector<int> levels;
    int countCap;
    int bossLevel;
};

std::vector<int> Levels(int first, int last) {
    std::vector<int> levels;
    for (int level = first; level <= last; ++level)
        levels.push_back(level);
    return levels;
}

const std::vector<ThemeSweep>& Sweeps() {
    static const std::vector<ThemeSweep> sweeps{
        {"SpringForest", 0, Levels(1, 15), 12, 15},
        {"AutumnValley", 1, Levels(1, 16), 14, 16},
    };
    return sweeps;
}

// Workers of the best character in the shipped table: with the count cap, the largest crew.
constexpr int kBestSkinWorkers = 8;
// Crew sizes between one and the largest; small steps where a crew is small.
constexpr int kCrewSteps[] = {1, 2, 3, 5, 8, 12, 16};
// Longest game time a level may take with any crew (the slowest, one worker on the longest
// level, takes about 210 s).
constexpr float kLevelBoundSeconds = 300.f;

struct LevelCase {
    const ThemeSweep* sweep;
    int level;
    int crew;
};

std::vector<LevelCase> Cases() {
    std::vector<LevelCase> cases;
    for (const ThemeSweep& sweep : Sweeps()) {
        const int largest = sweep.countCap + kBestSkinWorkers;
        std::vector<int> crews(std::begin(kCrewSteps), std::end(kCrewSteps));
        crews.erase(std::remove_if(crews.begin(), crews.end(), [&](int c) { return c >= largest; }),
                    crews.end());
        crews.push_back(largest);
        for (int level : sweep.levels)
            for (int crew : crews)
                cases.push_back({&sweep, level, crew});
    }
    return cases;
}

std::string Name(const LevelCase& c) {
    char level[8];
    std::snprintf(level, sizeof level, "%02d", c.level);
    return std::string(c.sweep->directory) + "_Level" + level + "_crew" + std::to_string(c.crew);
}

std::string CaseName(const ::testing::TestParamInfo<LevelCase>& info) {
    return Name(info.param);
}

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << Name(c);
}

nlohmann::json ShippedJson(const std::string& path) {
    for (const auto& root : Resources::DefaultRoots())
        if (std::ifstream in(root / path); in)
            return nlohmann::json::parse(in);
    return {};
}

class LevelsEnd : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelsEnd, EveryLogIsPaidOnceAndTheLevelEnds) {
    const LevelCase& c = GetParam();
    LogCapture log;
    LevelPlayWorld world;
    ASSERT_NE(world.game(), nullptr) << "the game did not start";
    world.Play(c.sweep->theme, c.level, c.crew);
    const int trees = world.treesAtStart;
    ASSERT_GT(trees, 0);

    std::optional<float> seconds = world.PlayToTheEnd(kLevelBoundSeconds);
    ASSERT_TRUE(seconds) << "the level still runs after " << kLevelBoundSeconds << " game s\n"
                         << world.Workers();
    std::cout << Name(c) << ": " << *seconds << " game s\n";
    RecordProperty("game_seconds", std::to_string(*seconds));

    GameManager& game = *world.game();
    FellerCrowdManager& crowd = *world.crowd();
    EXPECT_EQ(world.LogsSinceStart(), trees) << world.Workers();
    if (c.level == c.sweep->bossLevel) {
        // The boss's coins pay its reward once, and its crew stays to celebrate.
        ASSERT_NE(game.CurrentLevelRow(), nullptr);
        EXPECT_EQ(world.GoldSinceStart(),
                  BigInteger(trees * game.GoldRewardPerWood() + game.CurrentLevelRow()->boss_reward));
        EXPECT_FALSE(world.player()->HasCachedBossReward());
        ASSERT_NE(game.BossTree(), nullptr);
        EXPECT_EQ(crowd.AvailableSpot(), trees + game.BossTree()->SurroundCount())
            << "the boss's spots count";
        EXPECT_EQ(static_cast<int>(crowd.Fellers().size()), c.crew);
        for (const auto& feller : crowd.Fellers()) {
            EXPECT_FALSE(feller->HasWoodCarried());
            EXPECT_FALSE(feller->IsInState<GoHomeState>()) << "a worker found no spot at the boss";
        }
        return;
    }
    EXPECT_EQ(world.GoldSinceStart(), BigInteger(trees * game.GoldRewardPerWood()));
    // The whole crew came out (no more than one worker per tree) and every one of them left.
    EXPECT_EQ(static_cast<int>(crowd.Fellers().size()), std::min(c.crew, trees));
    EXPECT_EQ(crowd.ActiveFellerCount(), 0);
    EXPECT_EQ(crowd.WorkingFellerCount(), 0);
    for (const auto& truck : game.Trucks()) {
        if (truck.Get()) {
            EXPECT_EQ(truck->CurrentConnectedFellerCount(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FirstThemes, LevelsEnd, ::testing::ValuesIn(Cases()), CaseName);

// The sweep's table stands for the content: its levels are the non-boss ones, its caps and crew
// are the tables'.
TEST(LevelsEndTable, MatchesTheContent) {
    for (const ThemeSweep& sweep : Sweeps()) {
        SCOPED_TRACE(sweep.directory);
        for (int level = 1;; ++level) {
            char name[64];
            std::snprintf(name, sizeof name, "LevelData/%s/Level%02d.json", sweep.directory, level);
            nlohmann::json asset = ShippedJson(name);
            if (asset.is_null())
                break;
            EXPECT_NE(std::find(sweep.levels.begin(), sweep.levels.end(), level), sweep.levels.end()) << name;
            EXPECT_EQ(level == sweep.bossLevel, asset.value("bossLevel", false)) << name;
        }
    }
    EngineContext context{tc::TestEngineOptions()};
    ASSERT_TRUE(DataManager::LoadData(TableSource::FromResources(context.resources), false));
    const auto& skins = DataManager::DrFellers();
    ASSERT_EQ(static_cast<int>(skins.size()), testing_support::kBestSkinLevel + 1);
    EXPECT_EQ(skins.back()->workers, kBestSkinWorkers);
    const auto* themes = DataManager::DrThemeDataList();
    ASSERT_NE(themes, nullptr);
    for (const ThemeSweep& sweep : Sweeps())
        EXPECT_EQ((*themes)[static_cast<std::size_t>(sweep.theme)].max_count_level, sweep.countCap)
            << sweep.directory;
    DataManager::Reset();
}

} // namespace
} // namespace tc::game
