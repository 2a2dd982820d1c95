// Our crowd layer (NavWorld + NavAgent components on scene objects) against a bare dtCrowd with
// the same mesh, agents, settings and retargeting rule, one simulated 60 Hz frame per iteration.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavCrowdConfig.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace tc {
namespace {

// Measures the same two-way walk through two crowds and, separately, the cost of cutting a road
// into the mesh. Graph supplies the baked level and Routes gives both crowd benchmarks the same
// start and goal pairs. Each timed frame advances the crowd, then looks at every agent and sends
// those that have arrived to their other end, counting an arrival. Placing the agents and
// requesting their first paths happens before the timed loop. The arrivals counter shows whether
// two runs did comparable work, so a change to speed, arrival distance or frame count has to reach
// both.
constexpr float kDt = 1.f / 60.f;
constexpr float kSpeed = 3.5f;
constexpr float kAcceleration = 20.f;
constexpr float kArrive = 0.2f;
// 1200 frames of 1/60 s are 20 simulated seconds. The count is fixed because arrival counters
// compare only over the same number of frames.
constexpr int kFrames = 1200;

// A 60 x 60 field with a few decoration footprints.
const std::vector<std::uint8_t>& Graph() {
    // Baked on the first call and reused after that. The benchmarks call this during setup, so the
    // bake stays out of their timed loops.
    static const std::vector<std::uint8_t> bytes = [] {
        nlohmann::json level = {{"navigation",
                                 {{"ground", {-30, -30, 30, 30}},
                                  {"obstacles",
                                   {{0, 0, 4, 4, 0},
                                    {-10, 8, 3, 2, 30},
                                    {10, -8, 3, 2, 60},
                                    {-6, -14, 2, 2, 0},
                                    {6, 14, 2, 2, 0},
                                    {15, 5, 1.5, 1.5, 45},
                                    {-15, -5, 1.5, 1.5, 45}}}}}};
        std::string error;
        auto input = NavLevelInput::FromLevelJson(level, "bench", &error);
        return NavGraphFormat::Encode(*NavBaker::Bake(*input, NavBakeSettings{}, &error));
    }();
    return bytes;
}

// Two groups on a grid, each walking to the other's side and back: they meet in the middle.
struct Route {
    glm::vec3 a, b;
};
// Even i starts on the left and odd i on the right as its mirror image, in columns of 15 spaced
// 1.1 apart. For i = 0 the route runs from (-24, 0, -8) to (24, 0, -10), for i = 1 from (24, 0, 8)
// to (-24, 0, 10).
std::vector<Route> Routes(int count) {
    std::vector<Route> routes;
    for (int i = 0; i < count; ++i) {
        int group = i % 2;
        int k = i / 2;
        float x = -24.f + static_cast<float>(k / 15) * 1.1f;
        float z = -8.f + static_cast<float>(k % 15) * 1.1f;
        glm::vec3 here{group ? -x : x, 0.f, group ? -z : z};
        glm::vec3 there{-here.x, 0.f, here.z + (group ? 2.f : -2.f)};
        routes.push_back({here, there});
    }
    return routes;
}

// Height is left out, so a difference in y between an agent and its target doesn't hold back an
// arrival.
float DistXZ(const float* p, const glm::vec3& q) {
    float dx = p[0] - q.x, dz = p[2] - q.z;
    return std::sqrt(dx * dx + dz * dz);
}

void BM_BareDetourCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    NavWorld world; // only to load the same mesh
    Log::SetConsoleEnabled(false);
    world.Load(Graph(), "bench");
    // The crowd and the query keep this pointer, so world has to outlive them; both are freed
    // before it goes out of scope.
    dtNavMesh* mesh = world.DetourMesh();
    dtCrowd* crowd = dtAllocCrowd();
    // The second argument is the largest agent radius to expect. Detour sizes its proximity grid
    // and its polygon searches from it.
    crowd->init(count, world.GraphInfo()->agentRadius * 2.f, mesh);
    NavCrowdConfig::ApplyAvoidanceQualities(*crowd);
    // Filter 0 then passes only polygons with flag bit 0 set. The route ends are snapped with the
    // same filter.
    crowd->getEditableFilter(0)->setIncludeFlags(0x01);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, NavGraph::kQueryNodes);
    // Half extents: the search reaches 2 units to each side in x and z, and 4 up and down.
    const float ext[3] = {2, 4, 2};

    auto routes = Routes(count);
    struct Target {
        dtPolyRef ref;
        float pos[3];
    };
    // ends[0] holds the snapped starts and ends[1] the snapped far sides, both in agent order.
    // heading[i] is the end agent i is walking to, and ids[i] is its index inside the crowd.
    std::vector<Target> ends[2];
    std::vector<int> heading(static_cast<std::size_t>(count), 1);
    std::vector<int> ids;
    dtCrowdAgentParams params =
        NavCrowdConfig::AgentParams(world.GraphInfo()->agentRadius, 2.f, kSpeed, kAcceleration);
    long arrivals = 0;
    for (auto& r : routes) {
        for (int e = 0; e < 2; ++e) {
            glm::vec3 p = e ? r.b : r.a;
            Target t{};
            // With no polygon in the box, ref is 0 and requestMoveTarget refuses it, so that agent
            // would get no target.
            query->findNearestPoly(&p.x, ext, crowd->getFilter(0), &t.ref, t.pos);
            ends[e].push_back(t);
        }
        ids.push_back(crowd->addAgent(ends[0].back().pos, &params));
        crowd->requestMoveTarget(ids.back(), ends[1].back().ref, ends[1].back().pos);
    }
    for (auto _ : state) {
        crowd->update(kDt, nullptr);
        for (int i = 0; i < count; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(ids[static_cast<std::size_t>(i)]);
            const Target& t = ends[heading[static_cast<std::size_t>(i)]][static_cast<std::size_t>(i)];
            // A new request is not VALID until a crowd update has resolved it, so an agent still
            // waiting for its path can't count as arrived.
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                DistXZ(ag->npos, {t.pos[0], 0, t.pos[2]}) <= kArrive) {
                int next = 1 - heading[static_cast<std::size_t>(i)];
                heading[static_cast<std::size_t>(i)] = next;
                const Target& n = ends[next][static_cast<std::size_t>(i)];
                crowd->requestMoveTarget(ids[static_cast<std::size_t>(i)], n.ref, n.pos);
                ++arrivals;
            }
        }
    }
    state.counters["arrivals"] = static_cast<double>(arrivals);
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
}

// standingAvoids:1 is every agent avoiding, standing or not, as before: both in one run, with
// their arrivals (these agents always walk, so the two must arrive alike).
void BM_NavWorldAgents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The flag is static and would carry over into later runs, so it is set here from the second
    // argument and put back to true at the end.
    NavCrowd::StandingSkipsAvoidance = state.range(1) == 0;
    Clock clock;
    Random random(1);
    RoutineRunner routines(clock);
    Scene scene(clock, random, routines);
    NavWorld world;
    Log::SetConsoleEnabled(false);
    world.Load(Graph(), "bench");
    scene.SetService<NavWorld>(&world);

    auto routes = Routes(count);
    std::vector<NavAgent*> agents;
    std::vector<int> heading(static_cast<std::size_t>(count), 1);
    for (auto& r : routes) {
        SceneObject* object = scene.CreateObject("Walker");
        object->GetTransform().SetPosition(r.a);
        auto* agent = object->AddComponent<NavAgent>();
        agent->maxSpeed = kSpeed;
        agent->acceleration = kAcceleration;
        agent->endReachedDistance = kArrive;
        agent->destination = r.b;
        agent->SearchPath();
        agents.push_back(agent);
    }
    long arrivals = 0;
    world.Update(0.f); // places the agents, as the bare crowd's setup does
    for (auto _ : state) {
        world.Update(kDt);
        for (int i = 0; i < count; ++i) {
            NavAgent* agent = agents[static_cast<std::size_t>(i)];
            // The component's own test takes the place of the bare run's distance check. The new
            // destination is assigned before SearchPath, as in the setup, so the search goes to
            // the new end.
            if (agent->ReachedEndOfPath()) {
                int next = 1 - heading[static_cast<std::size_t>(i)];
                heading[static_cast<std::size_t>(i)] = next;
                agent->destination =
                    next ? routes[static_cast<std::size_t>(i)].b : routes[static_cast<std::size_t>(i)].a;
                agent->SearchPath();
                ++arrivals;
            }
        }
    }
    state.counters["arrivals"] = static_cast<double>(arrivals);
    NavCrowd::StandingSkipsAvoidance = true;
}

// A truck road (42 x 2.6, the spring truck's) cut into a level's mesh and taken out again: the
// tile rebuilds a new truck costs. Reports the tiles rebuilt per cut.
void BM_RoadCut(benchmark::State& state) {
    NavWorld world;
    Log::SetConsoleEnabled(false);
    world.Load(Graph(), "bench");
    int pieces = 0;
    for (auto _ : state) {
        NavCutId road = world.AddCut({8, 0, 4}, {42, 2.6f});
        // One iteration pays for two flushes, one with the road in and one with it gone, and
        // leaves no cut behind for the next. The pieces are counted in between, while the cut
        // still exists.
        world.FlushCuts();
        pieces = world.CutPieceCount(road);
        world.RemoveCut(road);
        world.FlushCuts();
    }
    state.counters["pieces"] = pieces;
    // The road covers 8 ± 21 in x and 4 ± 1.3 in z, that is -13 to 29 and 2.7 to 5.3. The
    // rectangle asked about is 0.4 wider on each side.
    state.counters["tiles"] = world.CountTilesTouched({-13.4f, 2.3f}, {29.4f, 5.7f});
}

BENCHMARK(BM_RoadCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDetourCrowd)
    ->Arg(25)
    ->Arg(100)
    ->Arg(300)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavWorldAgents)
    ->ArgNames({"", "standingAvoids"})
    ->ArgsProduct({{25, 100, 300}, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tc
