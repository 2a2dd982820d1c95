#pragma once

#include "engine/core/ListenerHandle.h"
#include "engine/nav/NavGraphFormat.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtCrowd;
struct dtCrowdAgentParams;

namespace tc {

class EngineContext;
class NavAgent;
class Resources;

// Identifies a rectangular cut in the navigation mesh; 0 is none.
struct NavCutId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const NavCutId&) const = default;
};

// The level's navigation: the mesh loaded from a baked graph (a Detour tile cache), the
// rectangular cuts the trucks' roads make in it, nearest-point queries on the x–z plane, and the
// crowd that moves every NavAgent. A scene service: agents and cuts find it through
// Scene::Service<NavWorld>(). Update runs once per frame before the game logic that reads the
// agents (see Install).
class NavWorld {
public:
    // Detour indexes search nodes with 16 bits; the pool must stay below 65 536.
    static constexpr int kQueryNodes = 4096;
    static_assert(kQueryNodes < 65536);
    // A long frame is walked in steps of at most this; beyond kMaxSubsteps steps the rest is
    // dropped, since one huge step makes the crowd's avoidance scatter the agents.
    static constexpr float kMaxStep = 0.05f;
    static constexpr int kMaxSubsteps = 4;
    // Our own full path searches (checking a partial path) per update; the crowd itself plans at
    // most 8 agents per update.
    static constexpr int kMaxPathChecksPerUpdate = 8;
    // Tiles rebuilt for cut changes per update (FlushCuts does them all).
    static constexpr int kMaxTileRebuildsPerUpdate = 32;
    // How far from a point the nearest walkable point is looked for.
    static constexpr float kSearchDistance = 50.f;

    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Replaces the current graph with the baked bytes; agents and cuts carry over. A stale,
    // foreign or damaged file is refused with an error line and the current graph stays.
    bool Load(std::span<const std::uint8_t> bytes, std::string_view name);
    // Loads the asset "PathfindingGraph/" + pathAsset (".bytes").
    bool LoadAsset(const Resources& resources, std::string_view pathAsset);
    // Drops the graph; agents stop until the next one is loaded.
    void Clear();
    bool HasGraph() const { return m_NavMesh != nullptr; }
    // The loaded graph's settings (its tiles are not kept here); nothing without a graph.
    const NavGraphData* GraphInfo() const { return HasGraph() ? &m_Info : nullptr; }

    // Cuts a rectangle (world x–z axes, size along x and z) out of the mesh; returns its id. The
    // rectangle is widened by the agent radius, so agents keep clear of it the way they keep
    // clear of decoration. Changes take effect over the next updates, or at once with FlushCuts.
    NavCutId AddCut(const glm::vec3& center, const glm::vec2& size);
    // Moves or resizes a cut; false for an unknown id.
    bool SetCut(NavCutId id, const glm::vec3& center, const glm::vec2& size);
    bool RemoveCut(NavCutId id);
    bool HasCut(NavCutId id) const { return m_Cuts.count(id.value) > 0; }
    // Library boxes a cut is made of right now (a box may touch only 8 tiles, so long roads take several).
    int CutPieceCount(NavCutId id) const;
    // Applies every pending cut change now.
    void FlushCuts();
    bool CutsPending() const;
    // Tiles a box on the x–z plane overlaps, counted the way the tile cache counts them.
    int CountTilesTouched(const glm::vec2& min, const glm::vec2& max) const;

    // The walkable point nearest to p, measured on the x–z plane only; nothing without a graph or
    // when no walkable point lies within maxDistance.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& p, float maxDistance = kSearchDistance) const;
    // Whether p lies over a walkable polygon (x–z plane).
    bool IsWalkable(const glm::vec3& p) const;

    // Rebuilds cut tiles, moves the agents by dt seconds of game time and writes their
    // positions to their objects.
    void Update(float dt);
    // Registers this world as the scene's NavWorld and runs Update with the scaled frame time in
    // the FixedUpdate stage, which comes before every component Update (so before the crowd
    // manager steps the workers). Removed again when the world is destroyed, which must happen
    // before the context goes.
    void Install(EngineContext& context);

    int AgentCount() const { return static_cast<int>(m_Agents.size()); }
    // The Detour mesh itself, for tools and the benchmark's reference crowd; null without a graph.
    dtNavMesh* DetourMesh() const { return m_NavMesh.get(); }
    int CrowdCapacity() const { return m_CrowdCapacity; }

private:
    friend class NavAgent;
    struct Cut {
        glm::vec2 center{0.f};
        glm::vec2 size{0.f};
        std::vector<std::uint32_t> pieces; // dtObstacleRef of the submitted boxes
        std::uint32_t version = 0;
    };
    struct CutOp {
        enum class Kind { Add, Remove } kind;
        std::uint32_t cut = 0;
        std::uint32_t version = 0;
        std::uint32_t obstacle = 0;
        glm::vec2 min{0.f}; // the box of an Add
        glm::vec2 max{0.f};
    };
    struct NearestResult {
        glm::vec3 position;
        std::uint32_t polyRef;
    };
    struct Deleters {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtTileCache* p) const;
        void operator()(dtCrowd* p) const;
    };
    class TileCacheParts;

    // Agent side, called by NavAgent.
    void Register(NavAgent* agent);
    void Unregister(NavAgent* agent);
    void RequestPath(NavAgent& agent);

    std::optional<NearestResult> Nearest(const glm::vec3& p, float maxDistance) const;
    bool CreateCrowd(int capacity);
    enum class Placement { Placed, OffMesh, CrowdFull };
    Placement PlaceAgent(NavAgent& agent);
    void SyncMovedObject(NavAgent& agent, const glm::vec3& objectPos);
    void ApplyParams(NavAgent& agent);
    bool RefreshCrowdParams(NavAgent& agent) const;
    dtCrowdAgentParams DetourParams(const NavAgent& agent) const;
    void FinishAgent(NavAgent& agent, float dt, int& pathChecks);
    bool CheckPartialArrival(NavAgent& agent);
    void Arrive(NavAgent& agent);
    void RemoveFromCrowd(NavAgent& agent);

    void QueueCutPieces(std::uint32_t id, Cut& cut);
    void QueueCutRemoval(Cut& cut);
    void SplitCut(const glm::vec2& min, const glm::vec2& max,
                  std::vector<std::pair<glm::vec2, glm::vec2>>& out) const;
    void ProcessCuts(int tileBudget);

    NavGraphData m_Info;
    std::unique_ptr<TileCacheParts> m_Parts;
    std::unique_ptr<dtTileCache, Deleters> m_TileCache;
    std::unique_ptr<dtNavMesh, Deleters> m_NavMesh;
    std::unique_ptr<dtNavMeshQuery, Deleters> m_Query;
    std::unique_ptr<dtCrowd, Deleters> m_Crowd;
    int m_CrowdCapacity = 0;

    std::vector<NavAgent*> m_Agents;
    std::map<std::uint32_t, Cut> m_Cuts;
    std::deque<CutOp> m_CutOps;
    std::uint32_t m_NextCutId = 1;
    bool m_TileCacheBusy = false;

    EngineContext* m_Context = nullptr;
    ListenerHandle m_HookId;
};

} // namespace tc
