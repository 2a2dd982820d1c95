/*
 * Loads and swaps the navigation graph and drives the cuts and the crowd that depend on it. The
 * loading paths meet in Use, which takes a graph that is already built, so a file that can't be
 * read or built leaves the current one alone. A preloaded graph waits beside the current one under
 * its full path until LoadAsset takes it. After Install, a stage hook calls Update with the
 * clock's delta time.
 */
#include "engine/nav/NavWorld.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"

#include <algorithm>
#include <climits>
#include <string>

namespace tc {

NavWorld::NavWorld() = default;

NavWorld::~NavWorld() {
    if (m_Context) {
        // The callback captures this, so the hook goes before the members it uses. The service is
        // cleared only while it still points here, which leaves a world registered later in place.
        m_HookId.Reset();
        if (m_Context->scene.Service<NavWorld>() == this)
            m_Context->scene.SetService<NavWorld>(nullptr);
    }
    // Members go in reverse: the crowd, then the cuts, then the graph they point into.
}

void NavWorld::Install(EngineContext& context) {
    m_Context = &context;
    context.scene.SetService<NavWorld>(this);
    m_HookId =
        context.AddStageHook(FrameStage::FixedUpdate, [this] { Update(m_Context->clock.DeltaTime()); });
}

namespace {

std::string GraphPath(std::string_view pathAsset) {
    return "PathfindingGraph/" + std::string(pathAsset);
}

} // namespace

bool NavWorld::LoadAsset(const Resources& resources, std::string_view pathAsset) {
    std::string path = GraphPath(pathAsset);
    if (m_Preloaded && m_PreloadedPath == path) {
        std::optional<NavGraph> graph = std::move(m_Preloaded);
        // Moving out of an optional leaves it engaged, so without the reset HasPreloaded's first
        // test would still pass.
        m_Preloaded.reset();
        m_PreloadedPath.clear();
        return Use(std::move(graph), path);
    }
    auto bytes = resources.LoadBytes(path, ".bytes");
    if (!bytes)
        return false;
    return Load(*bytes, path);
}

bool NavWorld::Preload(const Resources& resources, std::string_view pathAsset) {
    std::string path = GraphPath(pathAsset);
    if (m_Preloaded && m_PreloadedPath == path)
        return true;
    // Another level's waiting graph is dropped before the read, so a failure below leaves nothing
    // preloaded.
    m_Preloaded.reset();
    m_PreloadedPath.clear();
    auto bytes = resources.LoadBytes(path, ".bytes");
    if (!bytes)
        return false;
    m_Preloaded = NavGraph::Build(*bytes, path);
    if (!m_Preloaded)
        return false;
    m_PreloadedPath = path;
    return true;
}

bool NavWorld::HasPreloaded(std::string_view pathAsset) const {
    return m_Preloaded && m_PreloadedPath == GraphPath(pathAsset);
}

bool NavWorld::Load(std::span<const std::uint8_t> bytes, std::string_view name) {
    return Use(NavGraph::Build(bytes, name), name);
}

bool NavWorld::Use(std::optional<NavGraph> graph, std::string_view name) {
    if (!graph)
        return false;

    // Everything is ready: the old graph and crowd go, the new graph comes in.
    Clear();
    m_Graph = std::move(*graph);
    // The old graph is gone by now: if the crowd can't be created, the world ends up with no
    // graph.
    if (!m_Crowd.Create(std::max(m_Crowd.Capacity(), NavCrowd::kInitialCapacity))) {
        Clear();
        return false;
    }
    // Cuts belong to the level, not to the graph: they go on into the new one.
    m_Cutter.OnGraphLoaded();
    const NavGraphData& info = m_Graph.Info();
    Log::Info("Navigation graph '{}' loaded: {} x {} tiles.", name, info.tilesX, info.tilesZ);
    return true;
}

void NavWorld::Clear() {
    m_Crowd.Clear();
    m_Graph.Clear();
    m_Cutter.OnGraphCleared();
}

void NavWorld::FlushCuts() {
    m_Cutter.Process(INT_MAX);
}

std::optional<glm::vec3> NavWorld::NearestPoint(const glm::vec3& p, float maxDistance) const {
    auto result = m_Graph.Nearest(p, maxDistance);
    if (!result)
        return std::nullopt;
    return result->position;
}

void NavWorld::Update(float dt) {
    if (!HasGraph() || !m_Crowd.HasCrowd())
        return;
    // The budget spreads large cut changes over several frames; FlushCuts passes INT_MAX to lift
    // it.
    m_Cutter.Process(NavCutter::kMaxTileRebuildsPerUpdate);
    m_Crowd.Update(dt);
}

} // namespace tc
