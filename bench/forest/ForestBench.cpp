// One frame of a forest level: 30 trees of the spring theme on two areas, each chopped by its
// own worker every 0.6 s (pieces breaking off, effects, batches put away, logs falling, trees
// removed), with physics, tweens and clips running as in the game. When every tree is down the
// level is reset and spawned again outside the timing.
#include "tests/forest/ForestWorld.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace tc;
using namespace tc::game;
using testing_support::ForestWorld;

constexpr int kTrees = 30;
constexpr int kChopFrames = 36; // 0.6 s at 60 fps

LevelData ThirtyTrees() {
    std::vector<glm::vec2> spots;
    for (int i = 0; i < kTrees; ++i)
        spots.push_back({-8.f + 3.2f * static_cast<float>(i % 6), 1.f + 2.6f * static_cast<float>(i / 6)});
    LevelData level = testing_support::MakeLevel(spots, {6.5f}, {7, 7});
    level.normalTreePrefabNames = {"Spring_Birch", "Spring_Oak", "Spring_BigOak"};
    for (std::size_t i = 0; i < level.normalTreeSpawnDatas.size(); ++i)
        level.normalTreeSpawnDatas[i].treePrefabIndex = static_cast<int>(i % 3);
    return level;
}

struct ChopScene {
    explicit ChopScene(float damage) : damage(damage) {
        world.level.levelData = ThirtyTrees();
        Spawn();
    }
    void Spawn() {
        // As the level reset does: loose logs and stumps go, then the trees.
        for (auto& prop : world.level.PropsNeedsToBeDestory)
            if (SceneObject* object = prop.Get())
                world.context.scene.Destroy(object);
        world.level.PropsNeedsToBeDestory.clear();
        world.manager->ResetState();
        world.Frames(1);
        world.manager->SpawnTrees();
        trees.clear();
        workers.clear();
        for (int i = 0; i < world.manager->TotalTreeCount(); ++i) {
            Tree* tree = world.manager->TreeAt(i);
            trees.emplace_back(tree);
            workers.push_back(world.MakeWorker(tree->GetTransform().Position() - glm::vec3(0, 0, 1.2f)));
        }
        frame = 0;
    }
    // One game frame; false once every tree is gone.
    bool Frame() {
        bool any = false;
        for (std::size_t i = 0; i < trees.size(); ++i) {
            Tree* tree = trees[i].Get();
            if (!tree)
                continue;
            any = true;
            if (damage > 0.f && (frame + static_cast<int>(i)) % kChopFrames == 0)
                tree->ApplyDamage(workers[i], damage);
        }
        world.Frames(1);
        ++frame;
        return any;
    }

    ForestWorld world;
    float damage;
    std::vector<Handle<Tree>> trees;
    std::vector<SceneObject*> workers;
    int frame = 0;
};

void BM_ForestFrame_ThirtyTreesChopped(benchmark::State& state) {
    ChopScene scene(7.f);
    for (auto _ : state) {
        if (!scene.Frame()) {
            state.PauseTiming();
            for (SceneObject* worker : scene.workers)
                scene.world.context.scene.Destroy(worker);
            scene.Spawn();
            state.ResumeTiming();
        }
    }
    state.counters["trees"] = kTrees;
}
BENCHMARK(BM_ForestFrame_ThirtyTreesChopped)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The same level standing untouched: the cost of trees that wait.
void BM_ForestFrame_ThirtyTreesStanding(benchmark::State& state) {
    ChopScene scene(0.f);
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK(BM_ForestFrame_ThirtyTreesStanding)->Unit(benchmark::kMicrosecond);

} // namespace
