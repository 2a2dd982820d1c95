#pragma once

#include "engine/core/ListenerHandle.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavCutter.h"
#include "engine/nav/NavGraph.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class dtNavMesh;

namespace tc {

class EngineContext;
class NavAgent;
class Resources;

// The level's navigation, a scene service: agents and cuts find it through
// Scene::Service<NavWorld>(). It owns the three parts and keeps them in step: the graph
// (NavGraph: the mesh loaded from a baked file, nearest-point queries), the cuts the trucks'
// roads make in it (NavCutter) and the crowd that moves every NavAgent (NavCrowd). Update runs
// once per frame before the game logic that reads the agents (see Install): cuts first, so the
// crowd walks on the mesh as it is now.
class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Replaces the current graph with the baked bytes; agents and cuts carry over. A stale,
    // foreign or damaged file is refused with an error line and the current graph stays.
    bool Load(std::span<const std::uint8_t> bytes, std::string_view name);
    // Loads the asset "PathfindingGraph/" + pathAsset (".bytes"), taking the graph Preload built
    // for it when there is one.
    bool LoadAsset(const Resources& resources, std::string_view pathAsset);
    // Reads and builds the graph of a level to come, so loading it later costs no parse (a level
    // change during a transition). One graph waits at a time; false when it can't be built.
    bool Preload(const Resources& resources, std::string_view pathAsset);
    bool HasPreloaded(std::string_view pathAsset) const;
    // Drops the graph; agents stop until the next one is loaded.
    void Clear();
    bool HasGraph() const { return m_Graph.HasGraph(); }
    // The loaded graph's settings (its tiles are not kept here); nothing without a graph.
    const NavGraphData* GraphInfo() const { return HasGraph() ? &m_Graph.Info() : nullptr; }

    // Cuts a rectangle (world x–z axes, size along x and z) out of the mesh; returns its id. The
    // rectangle is widened by the agent radius, so agents keep clear of it the way they keep
    // clear of decoration. Changes take effect over the next updates, or at once with FlushCuts.
    NavCutId AddCut(const glm::vec3& center, const glm::vec2& size) { return m_Cutter.Add(center, size); }
    // Moves or resizes a cut; false for an unknown id.
    bool SetCut(NavCutId id, const glm::vec3& center, const glm::vec2& size) {
        return m_Cutter.Set(id, center, size);
    }
    bool RemoveCut(NavCutId id) { return m_Cutter.Remove(id); }
    bool HasCut(NavCutId id) const { return m_Cutter.Has(id); }
    // Library boxes a cut is made of right now (a box may touch only 8 tiles, so long roads take several).
    int CutPieceCount(NavCutId id) const { return m_Cutter.PieceCount(id); }
    // Applies every pending cut change now.
    void FlushCuts();
    bool CutsPending() const { return m_Cutter.Pending(); }
    // Tiles a box on the x–z plane overlaps, counted the way the tile cache counts them.
    int CountTilesTouched(const glm::vec2& min, const glm::vec2& max) const {
        return m_Graph.CountTilesTouched(min, max);
    }

    // The walkable point nearest to p, measured on the x–z plane only; nothing without a graph or
    // when no walkable point lies within maxDistance.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& p,
                                          float maxDistance = NavGraph::kSearchDistance) const;
    // Whether p lies over a walkable polygon (x–z plane).
    bool IsWalkable(const glm::vec3& p) const { return m_Graph.IsWalkable(p); }

    // Rebuilds cut tiles, moves the agents by dt seconds of game time and writes their
    // positions to their objects.
    void Update(float dt);
    // Registers this world as the scene's NavWorld and runs Update with the scaled frame time in
    // the FixedUpdate stage, which comes before every component Update (so before the crowd
    // manager steps the workers). Removed again when the world is destroyed, which must happen
    // before the context goes.
    void Install(EngineContext& context);

    int AgentCount() const { return m_Crowd.AgentCount(); }
    // The Detour mesh itself, for tools and the benchmark's reference crowd; null without a graph.
    dtNavMesh* DetourMesh() const { return m_Graph.Mesh(); }
    int CrowdCapacity() const { return m_Crowd.Capacity(); }

private:
    friend class NavAgent;

    // Puts a built graph in place of the current one (nothing changes for an empty one).
    bool Use(std::optional<NavGraph> graph, std::string_view name);

    // Declared in the order they are built; the crowd points into the graph's mesh, so it goes first.
    NavGraph m_Graph;
    NavCutter m_Cutter{m_Graph};
    NavCrowd m_Crowd{m_Graph};
    // The graph Preload built, waiting for its LoadAsset.
    std::optional<NavGraph> m_Preloaded;
    std::string m_PreloadedPath;

    EngineContext* m_Context = nullptr;
    ListenerHandle m_HookId;
};

} // namespace tc
