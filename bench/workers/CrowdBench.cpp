// One frame of a level's crowd: a typical level (crew of 20, 30 trees) and the crowded case
// (200 workers, 240 trees, logs and pieces flying), and the worst of all: that crowd with a boss
// tree standing and 300 debris pieces in the air at once. Each case plays the level until the
// whole crew is out and at work, then times frames: the whole frame, and the crowd's own step
// (every worker's state, animation and fine-tuning, plus spawning) within it. standingAvoids:1
// is the former crowd, where agents standing at a tree or the truck sampled avoidance too.
#include "tests/workers/CrowdLevelWorld.h"

#include "engine/nav/NavCrowd.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/AssetUtility.h"
#include "game/forest/BossTree.h"
#include "game/level/BossLevelLink.h"
#include "game/workers/Feller.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace tc::game {
namespace {

using testing_support::CrowdLevelWorld;
using testing_support::FixtureLevel;

struct Case {
    const char* level;
    int crew;
    bool bossAndDebris = false;
};

// A boss tree by the forest and 300 pieces thrown out around it, as its burst throws them, with
// the boss stage's ten-fold gravity; Relaunch throws them again.
class BossAndDebris {
public:
    static constexpr int kPieces = 300;
    // Frames between throws: half a second, in the air and landing.
    static constexpr int kPeriod = 30;

    explicit BossAndDebris(CrowdLevelWorld& world) : m_Link(*world.game) {
        Scene& scene = world.context.scene;
        if (auto prefab = world.context.resources.LoadPrefab(AssetUtility::GetBossAsset("Boss_GiantOak")))
            if (auto* boss = scene.Instantiate(*prefab, m_Centre, glm::quat(1.f, 0.f, 0.f, 0.f))
                                 ->GetComponent<tc::game::BossTree>())
                boss->Initialize(&m_Link);
        if (auto* physics = scene.Service<PhysicsWorld>())
            physics->SetGravity({0.f, -98.1f, 0.f});
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        for (int i = 0; i < kPieces; ++i) {
            auto* body = scene.CreateObject("Debris")->AddComponent<Rigidbody>();
            body->SetCollider(
                glm::vec3(0.2f + 0.4f * unit(rng), 0.2f + 0.24f * unit(rng), 0.2f + 0.4f * unit(rng)),
                glm::vec3(0.f));
            float angle = unit(rng) * 6.2831853f;
            glm::vec3 d(std::cos(angle), 0.f, std::sin(angle));
            m_Throws.push_back(
                {m_Centre + d * (0.5f + unit(rng)) + glm::vec3(0.f, 1.f + 6.f * unit(rng), 0.f),
                 d * 20.f + glm::vec3(0.f, 20.f, 0.f)});
            m_Bodies.push_back(body);
        }
        Relaunch();
    }
    void Relaunch() {
        for (std::size_t i = 0; i < m_Bodies.size(); ++i) {
            m_Bodies[i]->GetTransform().SetPositionAndRotation(m_Throws[i].position,
                                                               glm::quat(1.f, 0.f, 0.f, 0.f));
            m_Bodies[i]->SetVelocity(glm::vec3(0.f));
            m_Bodies[i]->SetAngularVelocity(glm::vec3(0.f));
            m_Bodies[i]->AddForce(m_Throws[i].impulse, ForceMode::Impulse);
            m_Bodies[i]->WakeUp();
        }
    }

private:
    struct Throw {
        glm::vec3 position, impulse;
    };
    const glm::vec3 m_Centre{0.f, 0.f, 0.f};
    BossLevelLink m_Link;
    std::vector<Rigidbody*> m_Bodies;
    std::vector<Throw> m_Throws;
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
    NavCrowd::StandingSkipsAvoidance = state.range(0) == 0;
    auto world = PlayUntilTheCrewWorks(c);
    std::optional<BossAndDebris> extra;
    if (c.bossAndDebris)
        extra.emplace(*world);
    int frame = 0;
    for (auto _ : state) {
        if (extra && ++frame % BossAndDebris::kPeriod == 0)
            extra->Relaunch();
        world->Frame();
    }
    ReportCrowd(state, *world);
    NavCrowd::StandingSkipsAvoidance = true;
}

// The crowd manager's own step: the rest of the frame runs untimed with the component switched
// off, and the step is called by hand with the frame's times.
void BM_CrowdStep(benchmark::State& state, Case c) {
    NavCrowd::StandingSkipsAvoidance = state.range(0) == 0;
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
    NavCrowd::StandingSkipsAvoidance = true;
}

const Case kTypical{"CrowdBenchTypical", 20};
const Case kWorst{"CrowdBenchWorst", 200};
const Case kWorstWithBoss{"CrowdBenchWorst", 200, true};

BENCHMARK_CAPTURE(BM_LevelFrame, Typical20, kTypical)
    ->ArgName("standingAvoids")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);
BENCHMARK_CAPTURE(BM_CrowdStep, Typical20, kTypical)
    ->ArgName("standingAvoids")
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_LevelFrame, Worst200, kWorst)
    ->ArgName("standingAvoids")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_LevelFrame, Worst200BossDebris300, kWorstWithBoss)
    ->ArgName("standingAvoids")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_CrowdStep, Worst200, kWorst)
    ->ArgName("standingAvoids")
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->UseManualTime();

} // namespace
} // namespace tc::game
