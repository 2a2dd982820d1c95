/*
 * Turns a baked graph into a Detour tile cache, a navigation mesh and a query over it, then
 * answers nearest-point questions on the x–z plane. Build assembles everything in local owners and
 * moves them into a NavGraph only after the last step succeeded. The tile cache holds raw pointers
 * to the helpers in TileCacheParts, and the query holds one to the mesh, so teardown runs query,
 * mesh, cache, parts. Polygons get their walk flag as tiles are built, and the filter later admits
 * only flagged ones.
 */
#include "engine/nav/NavGraph.h"

#include "engine/core/Log.h"
#include "engine/nav/NavPlane.h"
#include "engine/nav/NavRleCompressor.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tc {

using NavPlane::DistXZ;
using NavPlane::ToVec;

namespace {

// Scratch memory for rebuilding one tile: a bump allocator that falls back to the heap when a
// tile needs more than its buffer, so a rebuild never fails for want of memory.
class TileAllocator : public dtTileCacheAlloc {
public:
    explicit TileAllocator(std::size_t capacity) : m_Buffer(capacity) {}
    ~TileAllocator() override { reset(); }
    // The tile cache calls this before it builds a tile; it ends the life of every pointer handed
    // out so far, from the buffer and from the heap.
    void reset() override {
        m_Top = 0;
        for (void* p : m_Overflow)
            dtFree(p);
        m_Overflow.clear();
    }
    void* alloc(const std::size_t size) override {
        // Rounds up to a multiple of 16 so that the next block starts aligned: 20 bytes take 32.
        std::size_t aligned = (size + 15) & ~std::size_t(15);
        if (m_Top + aligned <= m_Buffer.size()) {
            void* p = m_Buffer.data() + m_Top;
            m_Top += aligned;
            return p;
        }
        void* p = dtAlloc(size, DT_ALLOC_TEMP);
        if (p)
            m_Overflow.push_back(p);
        return p;
    }
    void free(void*) override {}

private:
    std::vector<unsigned char> m_Buffer;
    std::size_t m_Top = 0;
    std::vector<void*> m_Overflow;
};

// Detour calls this before it creates a tile's mesh data, so the flags end up in the finished
// polygons. A polygon left at 0 fails the filter and no search sees it.
class WalkableFlags : public dtTileCacheMeshProcess {
public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? NavGraph::kWalkFlag : 0;
    }
};

// The nearest polygon by distance on the x–z plane (Detour's own nearest search weighs height).
class NearestXZ : public dtPolyQuery {
public:
    NearestXZ(const dtNavMeshQuery& query, const float* center) : m_Query(query), m_Center(center) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            // A centre inside the polygon's outline comes back unchanged, which gives distance 0.
            if (dtStatusFailed(m_Query.closestPointOnPolyBoundary(refs[i], m_Center, closest)))
                continue;
            float dx = closest[0] - m_Center[0];
            float dz = closest[2] - m_Center[2];
            float d = dx * dx + dz * dz;
            if (d < bestDistSq) {
                bestDistSq = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
    float bestDistSq = 1e30f;
    dtPolyRef best = 0;
    float bestPoint[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& m_Query;
    // Not copied: the caller's array has to outlive the search.
    const float* m_Center;
};

// Smallest power of two not below v: 300 gives 512, and 0 gives 1.
unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
int Log2(unsigned v) {
    int b = 0;
    while ((1u << b) < v)
        ++b;
    return b;
}

} // namespace

// Lives on the heap behind a pointer, so the addresses the tile cache keeps stay put when a
// NavGraph is moved. For 64 cells the scratch buffer is 64 * 64 * 64 + 65536 = 327680 bytes.
class NavGraph::TileCacheParts {
public:
    explicit TileCacheParts(int tileCells)
        : allocator(static_cast<std::size_t>(tileCells) * tileCells * 64 + 65536) {}
    TileAllocator allocator;
    NavRleCompressor compressor;
    WalkableFlags meshProcess;
};

// Detour objects come from its own allocator, so the matching dtFree function must release them,
// not delete.
void NavGraph::Deleters::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavGraph::Deleters::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavGraph::Deleters::operator()(dtTileCache* p) const {
    dtFreeTileCache(p);
}

NavGraph::NavGraph() {
    m_Filter.setIncludeFlags(kWalkFlag);
}

NavGraph::~NavGraph() {
    Clear();
}

NavGraph::NavGraph(NavGraph&& other) noexcept = default;

// Member-wise moves alone would free the old parts while the old tile cache still pointed to them.
// Moving onto itself must return early, or Clear would destroy the graph.
NavGraph& NavGraph::operator=(NavGraph&& other) noexcept {
    if (this == &other)
        return *this;
    Clear();
    m_Info = std::move(other.m_Info);
    m_Filter = other.m_Filter;
    m_Parts = std::move(other.m_Parts);
    m_TileCache = std::move(other.m_TileCache);
    m_NavMesh = std::move(other.m_NavMesh);
    m_Query = std::move(other.m_Query);
    return *this;
}

std::optional<NavGraph> NavGraph::Build(std::span<const std::uint8_t> bytes, std::string_view name) {
    auto graph = NavGraphFormat::Decode(bytes, name);
    if (!graph)
        return std::nullopt;
    const NavGraphData& g = *graph;

    const int maxTiles = g.tilesX * g.tilesZ * g.maxLayersPerTile;
    const int tileBits = Log2(NextPow2(static_cast<unsigned>(maxTiles)));
    if (tileBits > 14) {
        Log::Error("Navigation graph '{}' has too many tiles ({}); it was not loaded.", name, maxTiles);
        return std::nullopt;
    }
    // Declared before the tile cache so that an early return destroys the cache first.
    auto parts = std::make_unique<TileCacheParts>(g.tileCells);

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, &g.origin.x);
    tcp.cs = g.cellSize;
    tcp.ch = g.cellHeight;
    tcp.width = g.tileCells;
    tcp.height = g.tileCells;
    tcp.walkableHeight = g.agentHeight;
    tcp.walkableRadius = g.agentRadius;
    tcp.walkableClimb = g.agentMaxClimb;
    tcp.maxSimplificationError = g.maxEdgeError;
    tcp.maxTiles = maxTiles;
    tcp.maxObstacles = kMaxObstacles;
    std::unique_ptr<dtTileCache, Deleters> tileCache(dtAllocTileCache());
    if (!tileCache ||
        dtStatusFailed(tileCache->init(&tcp, &parts->allocator, &parts->compressor, &parts->meshProcess))) {
        Log::Error("Navigation graph '{}': the tile cache could not be set up.", name);
        return std::nullopt;
    }

    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, &g.origin.x);
    nmp.tileWidth = g.TileSize();
    nmp.tileHeight = g.TileSize();
    nmp.maxTiles = 1 << tileBits;
    // Tile and polygon indices share 22 bits of a 32-bit reference. 300 tiles need 9 bits, which
    // leaves 13, so 8192 polygons per tile; at the limit of 14 tile bits 8 remain, so 256.
    nmp.maxPolys = 1 << std::min(22 - tileBits, 14);
    std::unique_ptr<dtNavMesh, Deleters> navMesh(dtAllocNavMesh());
    if (!navMesh || dtStatusFailed(navMesh->init(&nmp))) {
        Log::Error("Navigation graph '{}': the navigation mesh could not be set up.", name);
        return std::nullopt;
    }

    for (auto& tile : g.tiles) {
        dtTileCacheLayerHeader header;
        std::memcpy(&header, tile.data(), sizeof(header));
        // Cell ranges are inclusive: with 64 cells the last valid maxx is 63.
        if (header.tx < 0 || header.tx >= g.tilesX || header.ty < 0 || header.ty >= g.tilesZ ||
            header.tlayer < 0 || header.tlayer >= g.maxLayersPerTile || header.width != g.tileCells ||
            header.height != g.tileCells || header.minx > header.maxx || header.maxx >= header.width ||
            header.miny > header.maxy || header.maxy >= header.height) {
            Log::Error("Navigation graph '{}' has a tile outside its grid; it was not loaded.", name);
            return std::nullopt;
        }
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.data(), tile.size());
        // With this flag the tile cache owns the block on success and frees it with dtFree, so it
        // must come from dtAlloc. A refused block still belongs to this function.
        dtStatus status =
            tileCache->addTile(data, static_cast<int>(tile.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr);
        if (dtStatusFailed(status)) {
            dtFree(data);
            Log::Error("Navigation graph '{}' has a tile the tile cache refused; it was not loaded.", name);
            return std::nullopt;
        }
    }
    // Runs once every layer is in the cache; one call builds all layers stacked at a grid
    // position.
    for (int tz = 0; tz < g.tilesZ; ++tz)
        for (int tx = 0; tx < g.tilesX; ++tx)
            if (dtStatusFailed(tileCache->buildNavMeshTilesAt(tx, tz, navMesh.get()))) {
                Log::Error("Navigation graph '{}': tile ({}, {}) could not be built; it was not loaded.",
                           name, tx, tz);
                return std::nullopt;
            }

    std::unique_ptr<dtNavMeshQuery, Deleters> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(navMesh.get(), kQueryNodes))) {
        Log::Error("Navigation graph '{}': the path query could not be set up.", name);
        return std::nullopt;
    }

    NavGraph built;
    // g refers to this object, so it must not be read from here on.
    built.m_Info = std::move(*graph);
    built.m_Info.tiles.clear();
    built.m_Parts = std::move(parts);
    built.m_TileCache = std::move(tileCache);
    built.m_NavMesh = std::move(navMesh);
    built.m_Query = std::move(query);
    return built;
}

// m_Info keeps the old settings, so HasGraph, not Info, tells whether a graph is there.
void NavGraph::Clear() {
    // The query points into the mesh; the tile cache uses the parts.
    m_Query.reset();
    m_NavMesh.reset();
    m_TileCache.reset();
    m_Parts.reset();
}

std::optional<NavGraph::NearestResult> NavGraph::Nearest(const glm::vec3& p, float maxDistance) const {
    if (!m_Query)
        return std::nullopt;
    const float midY = (m_Info.origin.y + m_Info.boundsMax.y) * 0.5f;
    // The box spans the graph's whole height; the extra 1 keeps it from being flat when origin and
    // boundsMax share a y.
    const float halfY = (m_Info.boundsMax.y - m_Info.origin.y) * 0.5f + 1.f;
    const float center[3] = {p.x, midY, p.z};
    // A small box first: any polygon closer than its half size overlaps it.
    for (float reach : {std::min(2.f, maxDistance), maxDistance}) {
        NearestXZ nearest(*m_Query, center);
        const float ext[3] = {reach, halfY, reach};
        m_Query->queryPolygons(center, ext, &m_Filter, &nearest);
        // A hit beyond reach is not final, as a polygon outside the box may be closer: with reach
        // 2, a hit at 2.5 leads to the wide pass.
        if (nearest.best && nearest.bestDistSq <= reach * reach) {
            glm::vec3 point = ToVec(nearest.bestPoint);
            float h = 0.f;
            // For a centre inside a polygon the point still carries midY, so the surface height
            // replaces it.
            if (dtStatusSucceed(m_Query->getPolyHeight(nearest.best, nearest.bestPoint, &h)))
                point.y = h;
            return NearestResult{point, nearest.best};
        }
        if (reach >= maxDistance)
            break;
    }
    return std::nullopt;
}

// Over a polygon Nearest returns p's own x and z, so the small tolerance only absorbs rounding at
// edges.
bool NavGraph::IsWalkable(const glm::vec3& p) const {
    auto result = Nearest(p, 0.05f);
    return result && DistXZ(result->position, p) < 1e-3f;
}

int NavGraph::CountTilesTouched(const glm::vec2& min, const glm::vec2& max) const {
    if (!m_TileCache)
        return 0;
    const float bmin[3] = {min.x, m_Info.origin.y - 1.f, min.y};
    const float bmax[3] = {max.x, m_Info.boundsMax.y + 1.f, max.y};
    dtCompressedTileRef tiles[1024];
    int count = 0;
    // Stacked layers count one each, and the count stops at 1024, the size of the array.
    m_TileCache->queryTiles(bmin, bmax, tiles, &count, 1024);
    return count;
}

} // namespace tc
