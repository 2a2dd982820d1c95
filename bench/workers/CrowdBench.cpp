// One frame of a level's crowd: a typical level (crew of 20, 30 trees) and the crowded case
// (200 workers, 240 trees, logs and pieces flying). Each case plays the level until the whole
// crew is out and at work, then times frames: the whole frame, and the crowd's own step
// (every worker's state, animation and fine-tuning, plus spawning) within it.
#include "tests/workers/CrowdLevelWorld.h"

#include "game/workers/Feller.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace tc::game {
namespace {

using testing_support::CrowdLevelWorld;
using testing_support::FixtureLevel;

struct Case {
    const char* level;
    int crew;
};

std::unique_ptr<CrowdLevelWorld> PlayUntilTheCrewWorks(const Case& c) {
    // Sturdy trees keep the crew busy for the whole measurement.
    auto world = std::make_unique<CrowdLevelWorld>(
        FixtureLevel{c.level, 100000, 400},
        std::vector<std::filesystem::path>{TC_WORKERS_BENCH_ROOT, TC_WORKERS_BENCH_BAKED_ROOT});
    const DRFeller& skin = *DataManager::DrFellers()[0];
    world->player->SetCountLevel(c.crew - skin.workers);
    world->crowd->delay = 0.05f;
    world->Start();
    for (int frame = 0; frame < 60 * 60 && static_cast<int>(world->crowd->Fellers().size()) < c.crew; ++frame)
        world->Frame();
    for (int frame = 0; frame < 60 * 5; ++frame) // let them spread over the trees
        world->Frame();
    return world;
}

void ReportCrowd(benchmark::State& state, const CrowdLevelWorld& world) {
    state.counters["workers"] = static_cast<double>(world.crowd->Fellers().size());
    state.counters["trees"] = static_cast<double>(world.trees->TotalTreeCount());
}

void BM_LevelFrame(benchmark::State& state, Case c) {
    auto world = PlayUntilTheCrewWorks(c);
    for (auto _ : state)
        world->Frame();
    ReportCrowd(state, *world);
}

// The crowd manager's own step: the rest of the frame runs untimed with the component switched
// off, and the step is called by hand with the frame's times.
void BM_CrowdStep(benchmark::State& state, Case c) {
    auto world = PlayUntilTheCrewWorks(c);
    world->crowd->SetEnabled(false);
    for (auto _ : state) {
        world->Frame();
        auto start = std::chrono::steady_clock::now();
        world->crowd->OnUpdate(1.f / 60.f, 1.f / 60.f);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    ReportCrowd(state, *world);
}

const Case kTypical{"CrowdBenchTypical", 20};
const Case kWorst{"CrowdBenchWorst", 200};

BENCHMARK_CAPTURE(BM_LevelFrame, Typical20, kTypical)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK_CAPTURE(BM_CrowdStep, Typical20, kTypical)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_LevelFrame, Worst200, kWorst)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_CrowdStep, Worst200, kWorst)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->UseManualTime();

} // namespace
} // namespace tc::game
