#pragma once

#include "engine/nav/NavGraphFormat.h"

#include <DetourNavMeshQuery.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

class dtNavMesh;
class dtTileCache;

namespace tc {

// The loaded navigation mesh: a baked graph unpacked into a Detour tile cache and the mesh built
// from it, with the path query every search shares and nearest-point queries on the x–z plane.
// Built whole by Build or not at all, so a bad file never replaces a working graph.
class NavGraph {
public:
    // Detour indexes search nodes with 16 bits; the pool must stay below 65 536.
    static constexpr int kQueryNodes = 4096;
    static_assert(kQueryNodes < 65536);
    // How far from a point the nearest walkable point is looked for.
    static constexpr float kSearchDistance = 50.f;
    // The polygon flag of walkable ground; every filter includes only it.
    static constexpr unsigned short kWalkFlag = 0x01;
    // Boxes the tile cache holds at once.
    static constexpr int kMaxObstacles = 4096;

    struct NearestResult {
        glm::vec3 position;
        std::uint32_t polyRef;
    };

    NavGraph();
    ~NavGraph();
    NavGraph(NavGraph&& other) noexcept;
    // Drops the current graph first, in the order Detour needs.
    NavGraph& operator=(NavGraph&& other) noexcept;

    // Unpacks baked bytes; a stale, foreign or damaged file gives nothing and an error line.
    static std::optional<NavGraph> Build(std::span<const std::uint8_t> bytes, std::string_view name);
    // Drops the graph. Whatever points into the mesh (a crowd) must go first.
    void Clear();
    bool HasGraph() const { return m_NavMesh != nullptr; }
    // The graph's settings (its tiles are not kept).
    const NavGraphData& Info() const { return m_Info; }

    // The walkable point nearest to p and its polygon, measured on the x–z plane only; nothing
    // without a graph or when no walkable point lies within maxDistance.
    std::optional<NearestResult> Nearest(const glm::vec3& p, float maxDistance) const;
    // Whether p lies over a walkable polygon (x–z plane).
    bool IsWalkable(const glm::vec3& p) const;
    // Tiles a box on the x–z plane overlaps, counted the way the tile cache counts them.
    int CountTilesTouched(const glm::vec2& min, const glm::vec2& max) const;

    // Null without a graph.
    dtNavMesh* Mesh() const { return m_NavMesh.get(); }
    dtNavMeshQuery* Query() const { return m_Query.get(); }
    dtTileCache* TileCache() const { return m_TileCache.get(); }
    const dtQueryFilter& Filter() const { return m_Filter; }

private:
    struct Deleters {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtTileCache* p) const;
    };
    class TileCacheParts;

    NavGraphData m_Info;
    dtQueryFilter m_Filter;
    std::unique_ptr<TileCacheParts> m_Parts;
    std::unique_ptr<dtTileCache, Deleters> m_TileCache;
    std::unique_ptr<dtNavMesh, Deleters> m_NavMesh;
    std::unique_ptr<dtNavMeshQuery, Deleters> m_Query;
};

} // namespace tc
