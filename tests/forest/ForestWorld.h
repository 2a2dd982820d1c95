/*
 * Builds a complete forest without a window, for tests that drive trees, bosses and the tree
 * manager frame by frame. The constructor puts the engine services and tables in place first, then
 * the player data, then the manager, which reaches the recording game through an adapter. A test
 * fills in the level data, lets the manager spawn its trees and advances time with Frames or
 * Seconds. The destructor takes things down in roughly the reverse order, since scene objects and
 * hooks use the services. A helper makes small levels from plain coordinates.
 */
#pragma once

// A headless scene with physics, tweens, clips, the shipped tables and content, a tree manager
// and a level controller stand-in that records what the trees ask of it.
#include "engine/anim/AnimationLibrary.h"
#include "engine/app/EngineContext.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/TweenManager.h"
#include "game/data/DataManager.h"
#include "game/data/LevelData.h"
#include "game/forest/ForestComponents.h"
#include "game/forest/ForestLevelAdapter.h"
#include "game/forest/Tree.h"
#include "game/forest/TreeManager.h"
#include "game/save/PlayerData.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace tc::game::testing_support {

// The level controller's side as the trees see it, recording the calls.
struct RecordingGame {
    PlayerData* GetPlayerData() const { return player; }
    void EnterBossStage() { ++bossStageCalls; }
    void TruckLeave(int areaIndex) { truckLeaves.push_back(areaIndex); }
    void AddNewTruck(int areaIndex) { newTrucks.push_back(areaIndex); }

    // Empty until a test assigns a level, which it must do before spawning trees.
    std::optional<LevelData> levelData;
    DRLevelData row;
    // Points at this object's own row. A copied RecordingGame would still point at the row of the
    // one it was copied from.
    const DRLevelData* CurrentConfigLevelData = &row;
    // Handles, so objects destroyed elsewhere don't leave dangling pointers in the list.
    std::vector<Handle<SceneObject>> PropsNeedsToBeDestory;
    PlayerData* player = nullptr;
    int bossStageCalls = 0;
    std::vector<int> truckLeaves, newTrucks;
};

// Owns the engine context, the services and the recording game for one test; a new world shares no
// scene or player data with an earlier one.
struct ForestWorld {
    // extraRoots come before the shipped assets (an overriding configuration).
    explicit ForestWorld(std::vector<std::filesystem::path> extraRoots = {}) {
        // The shipped roots go to the end of the list, behind the caller's, so a file in an extra
        // root wins over a shipped one of the same path.
        for (auto& root : Resources::DefaultRoots())
            extraRoots.push_back(root);
        // Has to come before the tables are loaded, as they are read through these roots.
        context.resources.SetRoots(extraRoots);
        statics.LoadTables(context.resources);
        render = std::make_unique<RenderModule>(context);
        anims = AnimationLibrary::Install(context);
        // The component types must be known to the scene before a prefab naming them is
        // instantiated.
        auto& registry = context.scene.Registry();
        RegisterParticleComponents(registry);
        RegisterPhysicsComponents(registry);
        RegisterForestComponents(registry);
        physics = std::make_unique<PhysicsWorld>(&context.clock);
        context.scene.SetService<PhysicsWorld>(physics.get());
        // Steps physics by the clock's own delta in the fixed update stage. The callback captures
        // this world, so the hook must be released before physics is.
        physicsHook = context.AddStageHook(FrameStage::FixedUpdate,
                                           [this] { physics->Step(context.clock.DeltaTime()); });
        tweens = TweenManager::Install(context);
        player = std::make_unique<PlayerData>(store, context.events, false);
        player->Init();
        level.player = player.get();
        manager = context.scene.CreateObject("Level")->AddComponent<TreeManager>();
        // The manager needs its link to the level before Initialize, and the player data is in
        // place by then.
        manager->SetLevel(&levelLink);
        manager->Initialize();
    }
    // Routines stop first so that none resumes on a destroyed object. The scene objects go while
    // tweens and physics still exist, then the hook that steps physics, and the scene's service
    // pointer is cleared before the physics world it points to is freed.
    ~ForestWorld() {
        context.routines.StopEverything();
        context.scene.DestroyAll();
        physicsHook.Reset();
        tweens.reset();
        context.scene.SetService<PhysicsWorld>(nullptr);
        physics.reset();
        anims.reset();
        render.reset();
    }
    // Copying is ruled out because the physics hook captures this object's address and the adapter
    // refers to its level.
    ForestWorld(const ForestWorld&) = delete;
    ForestWorld& operator=(const ForestWorld&) = delete;

    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            context.RunFrame(dt);
    }
    // Rounds to the nearest whole frame, so 3.1 s runs 186 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A tree from a shipped template, set up as the manager would.
    Tree* MakeTree(const char* name, glm::vec3 position, int area = 0, bool video = false) {
        auto prefab = context.resources.LoadPrefab(std::string("Trees/") + name);
        SceneObject* object = context.scene.Instantiate(*prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f));
        Tree* tree = object->GetComponent<Tree>();
        // Initialized by hand with the manager but not entered in its slots: the tree isn't one of
        // those SpawnTrees made.
        tree->Initialize(manager, area, video);
        return tree;
    }
    // A bare object with a position and nothing else, enough to act as the attacker in a hit.
    SceneObject* MakeWorker(glm::vec3 position) {
        SceneObject* worker = context.scene.CreateObject("Worker");
        worker->GetTransform().SetPosition(position);
        return worker;
    }

    // Members are destroyed from the last to the first, so the tables and the context outlast the
    // services declared below them.
    tc::testing::GameStatics statics;
    EngineContext context{tc::TestEngineOptions()};
    MemoryPreferenceStore store;
    std::unique_ptr<RenderModule> render;
    std::unique_ptr<AnimationLibrary> anims;
    std::unique_ptr<PhysicsWorld> physics;
    ListenerHandle physicsHook;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<PlayerData> player;
    RecordingGame level;
    // Refers to the level above, which must therefore be declared first.
    ForestLevelAdapter<RecordingGame> levelLink{level};
    TreeManager* manager = nullptr;
};

// A level of trees at the given (x, z) spots, all of template 0, with one area per lane x.
inline LevelData MakeLevel(std::vector<glm::vec2> spots, std::vector<float> bounds, std::vector<float> laneX,
                           const char* templateName = "Spring_Birch") {
    LevelData level;
    level.normalTreePrefabNames = {templateName};
    level.areaBoundZ = std::move(bounds);
    // The last field of an entry is the index into the template names, 0 for the one name in the
    // list.
    for (auto& spot : spots)
        level.normalTreeSpawnDatas.push_back({spot, 0.f, 0});
    // The number of lanes decides the number of areas. The bounds are separate and may be fewer,
    // as the last area needs none.
    for (float x : laneX) {
        AreaData area;
        area.truckTargetPos = glm::vec3(x, 0.f, 0.f);
        level.areas.push_back(area);
    }
    return level;
}

} // namespace tc::game::testing_support
