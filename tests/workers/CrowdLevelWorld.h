/*
 * Builds a playable game around a single level: it swaps the level table for one generated row,
 * loads the other tables from the shipped assets and creates the level controller with its
 * managers. The constructor leaves everything loaded but not started. A user checks the loaded
 * flag, calls Start and then runs frames. The raw pointers give direct access to the parts of the
 * running game.
 */
#pragma once

// A headless game around one fixture level, through the real level controller, trees, trucks
// and crowd: the crowd's level tests and benchmarks build on it.
#include "engine/app/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameServices.h"
#include "game/forest/TreeManager.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/workers/FellerCrowdManager.h"
#include "game/workers/SkinComponent.h"
#include "game/workers/WorkerComponents.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tc::game::testing_support {

struct FixtureLevel {
    std::string configName; // level asset "LevelData/SpringForest/<configName>"
    std::int64_t goldReward = 600;
    int extraTreeHp = 0;
};

class CrowdLevelWorld {
public:
    // extraRoots come before the shipped assets (fixture levels, baked fixture graphs).
    CrowdLevelWorld(const FixtureLevel& level, const std::vector<std::filesystem::path>& extraRoots) {
        // The in-memory preferences go in before the services and the player data are created.
        context.SetPrefs(std::make_unique<MemoryPreferenceStore>());
        std::vector<std::filesystem::path> roots = extraRoots;
        for (auto& root : Resources::DefaultRoots())
            roots.push_back(root);
        context.resources.SetRoots(roots);
        services = std::make_unique<GameServices>(context, GameServices::Options{false});
        GameBootstrap::RegisterComponents(context.scene.Registry());
        RegisterWorkerComponents(context.scene.Registry());
        // Shared because the lambda below captures it by value and needs it after this constructor
        // has returned.
        auto shipped = std::make_shared<TableSource>(TableSource::FromResources(context.resources));
        // A header and one data line. The default values with the name "WorkersFixture" give
        // "*,1001,600,10,0,0,WorkersFixture,WorkersFixture,30,12"; the name fills both the config
        // and the path column.
        std::string row =
            "*,id,gold_reward,diamond_reward,boss_reward,extra_tree_hp,level_config_name,path_asset,"
            "first_wood_reward,repeate_wood_reward\n*,1001," +
            std::to_string(level.goldReward) + ",10,0," + std::to_string(level.extraTreeHp) + "," +
            level.configName + "," + level.configName + ",30,12\n";
        // Only "LevelData" is replaced; other names go to the shipped source. The result is stored
        // for the test to check, since a fatal gtest assertion cannot be used in a constructor.
        loaded = statics.LoadTables(
            TableSource([shipped, row](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
                if (name == "LevelData")
                    return std::vector<std::uint8_t>(row.begin(), row.end());
                return shipped->Load(name);
            }),
            false);

        SceneObject* root = context.scene.CreateObject("Game");
        skins = statics.Add<SkinComponent>(*root);
        game = root->AddComponent<GameManager>();
        // The order matters: the managers are fetched once the level objects are built, and the
        // player data once it is loaded.
        GameBootstrap::BuildLevelObjects(context, *game);
        trees = game->GetTreeManager();
        crowd = game->GetFellerCrowdManager();
        game->LoadData();
        player = game->GetPlayerData();
    }
    // The services go first, while the context and the statics still stand.
    ~CrowdLevelWorld() { services.reset(); }
    // A copy's pointers would still lead into the first world's scene.
    CrowdLevelWorld(const CrowdLevelWorld&) = delete;
    CrowdLevelWorld& operator=(const CrowdLevelWorld&) = delete;

    // Starts the level with its first `skipped` trees counted as delivered before.
    void Start(int skipped = 0) {
        // The progress must be in place before the level is set up from it: on a level of six
        // trees, 4 skipped leaves 2 standing.
        player->SetNormalTreeProgress(skipped);
        game->ProcessInitLevel();
        game->StartGame();
    }
    void Frame() { context.RunFrame(1.0 / 60.0); }

    tc::testing::GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<GameServices> services;
    bool loaded = false;
    GameManager* game = nullptr;
    TreeManager* trees = nullptr;
    FellerCrowdManager* crowd = nullptr;
    SkinComponent* skins = nullptr;
    PlayerData* player = nullptr;
};

} // namespace tc::game::testing_support
