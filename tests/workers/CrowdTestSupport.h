/*
 * Builds a whole crowd test setup in one object. The constructor loads tables and config first,
 * then sets up render, animation and navigation on the context, registers the components, and last
 * creates the skin object, the player and the crowd object. Tests reach the parts through the
 * public members and move time on with Frames. The crowd manager is only added to its object here;
 * no Initialize call is made on it.
 */
#pragma once

// A headless game context with the shipped tables and content, the skin pool and a crowd manager,
// for the crowd's tests and benchmarks.
#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineContext.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavWorld.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/RenderModule.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultConfig.h"
#include "game/save/PlayerData.h"
#include "game/trucks/TruckComponents.h"
#include "game/workers/FellerCrowdManager.h"
#include "game/workers/SkinComponent.h"
#include "game/workers/WorkerComponents.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <memory>

namespace tc::game::testing_support {

struct CrowdWorld {
    explicit CrowdWorld(bool enableABTest = false) {
        // The roots come first, because the tables and the config below are read through these
        // resources.
        context.resources.SetRoots(Resources::DefaultRoots());
        statics.LoadTables(context.resources, enableABTest);
        config = DefaultConfig::Load(context.resources);
        render = std::make_unique<RenderModule>(context);
        anims = AnimationLibrary::Install(context);
        nav = std::make_unique<NavWorld>();
        nav->Install(context);
        auto& registry = context.scene.Registry();
        RegisterWorkerComponents(registry);
        RegisterTruckComponents(registry);
        RegisterNavComponents(registry);
        RegisterParticleComponents(registry);
        skins = statics.Add<SkinComponent>(*context.scene.CreateObject("Skin"));
        player = std::make_unique<PlayerData>(store, context.events, enableABTest);
        player->Init();
        crowd = context.scene.CreateObject("Crowd")->AddComponent<FellerCrowdManager>();
    }
    // Scene objects go while the navigation world, the player and the context are all still alive.
    // The navigation world was installed on the context, so it goes next; the other members then
    // fall in reverse order of declaration, the player before the store it was given.
    ~CrowdWorld() {
        context.scene.DestroyAll();
        nav.reset();
    }
    CrowdWorld(const CrowdWorld&) = delete;
    CrowdWorld& operator=(const CrowdWorld&) = delete;

    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            context.RunFrame(dt);
    }

    tc::testing::GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    MemoryPreferenceStore store;
    DefaultConfig config;
    std::unique_ptr<RenderModule> render;
    std::unique_ptr<AnimationLibrary> anims;
    std::unique_ptr<NavWorld> nav;
    SkinComponent* skins = nullptr;
    std::unique_ptr<PlayerData> player;
    FellerCrowdManager* crowd = nullptr;
};

} // namespace tc::game::testing_support
