#include "engine/nav/NavWorld.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowdConfig.h"
#include "engine/nav/NavRleCompressor.h"
#include "engine/scene/SceneObject.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace tc {

namespace {

constexpr unsigned short kWalkFlag = 0x01;
constexpr int kMaxObstacles = 4096;
constexpr int kInitialCrowdCapacity = 64;
constexpr int kMaxPathPolys = 256;
// An object moved by hand by less than this is walked there along the mesh; further, the agent jumps.
constexpr float kNudgeDistance = 2.f;
constexpr float kMoveEpsilon = 1e-3f;
// Crowded arrival: near the end, hardly moving, for this long.
constexpr float kCrowdedArrivalTime = 0.3f;
constexpr float kCrowdedSpeedFraction = 0.2f;
constexpr float kFailedRetrySeconds = 0.5f;
constexpr int kMaxPartialChecks = 3;

float DistXZ(const float* a, const glm::vec3& b) {
    float dx = a[0] - b.x;
    float dz = a[2] - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
float DistXZ(const glm::vec3& a, const glm::vec3& b) {
    float dx = a.x - b.x;
    float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Scratch memory for rebuilding one tile: a bump allocator that falls back to the heap when a
// tile needs more than its buffer, so a rebuild never fails for want of memory.
class TileAllocator : public dtTileCacheAlloc {
public:
    explicit TileAllocator(std::size_t capacity) : m_Buffer(capacity) {}
    ~TileAllocator() override { reset(); }
    void reset() override {
        m_Top = 0;
        for (void* p : m_Overflow)
            dtFree(p);
        m_Overflow.clear();
    }
    void* alloc(const std::size_t size) override {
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

class WalkableFlags : public dtTileCacheMeshProcess {
public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
    }
};

// The nearest polygon by distance on the x–z plane (Detour's own nearest search weighs height).
class NearestXZ : public dtPolyQuery {
public:
    NearestXZ(const dtNavMeshQuery& query, const float* center) : m_Query(query), m_Center(center) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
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
    const float* m_Center;
};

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

class NavWorld::TileCacheParts {
public:
    explicit TileCacheParts(int tileCells)
        : allocator(static_cast<std::size_t>(tileCells) * tileCells * 64 + 65536) {}
    TileAllocator allocator;
    NavRleCompressor compressor;
    WalkableFlags meshProcess;
};

void NavWorld::Deleters::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavWorld::Deleters::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavWorld::Deleters::operator()(dtTileCache* p) const {
    dtFreeTileCache(p);
}
void NavWorld::Deleters::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

NavWorld::NavWorld() = default;

NavWorld::~NavWorld() {
    for (auto* agent : m_Agents) {
        agent->m_World = nullptr;
        agent->m_Slot = -1;
        agent->m_CrowdIndex = -1;
    }
    if (m_Context) {
        m_HookId.Reset();
        if (m_Context->scene.Service<NavWorld>() == this)
            m_Context->scene.SetService<NavWorld>(nullptr);
    }
    // The crowd and queries point into the mesh; the tile cache uses the parts.
    m_Crowd.reset();
    m_Query.reset();
    m_NavMesh.reset();
    m_TileCache.reset();
}

void NavWorld::Install(EngineContext& context) {
    m_Context = &context;
    context.scene.SetService<NavWorld>(this);
    m_HookId =
        context.AddStageHook(FrameStage::FixedUpdate, [this] { Update(m_Context->clock.DeltaTime()); });
}

// ---------------------------------------------------------------------------------------------
// Graph

bool NavWorld::LoadAsset(const Resources& resources, std::string_view pathAsset) {
    std::string path = "PathfindingGraph/" + std::string(pathAsset);
    auto bytes = resources.LoadBytes(path, ".bytes");
    if (!bytes)
        return false;
    return Load(*bytes, path);
}

bool NavWorld::Load(std::span<const std::uint8_t> bytes, std::string_view name) {
    auto graph = NavGraphFormat::Decode(bytes, name);
    if (!graph)
        return false;
    const NavGraphData& g = *graph;

    const int maxTiles = g.tilesX * g.tilesZ * g.maxLayersPerTile;
    const int tileBits = Log2(NextPow2(static_cast<unsigned>(maxTiles)));
    if (tileBits > 14) {
        Log::Error("Navigation graph '{}' has too many tiles ({}); it was not loaded.", name, maxTiles);
        return false;
    }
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
        return false;
    }

    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, &g.origin.x);
    nmp.tileWidth = g.TileSize();
    nmp.tileHeight = g.TileSize();
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << std::min(22 - tileBits, 14);
    std::unique_ptr<dtNavMesh, Deleters> navMesh(dtAllocNavMesh());
    if (!navMesh || dtStatusFailed(navMesh->init(&nmp))) {
        Log::Error("Navigation graph '{}': the navigation mesh could not be set up.", name);
        return false;
    }

    for (auto& tile : g.tiles) {
        dtTileCacheLayerHeader header;
        std::memcpy(&header, tile.data(), sizeof(header));
        if (header.tx < 0 || header.tx >= g.tilesX || header.ty < 0 || header.ty >= g.tilesZ ||
            header.tlayer < 0 || header.tlayer >= g.maxLayersPerTile || header.width != g.tileCells ||
            header.height != g.tileCells || header.minx > header.maxx || header.maxx >= header.width ||
            header.miny > header.maxy || header.maxy >= header.height) {
            Log::Error("Navigation graph '{}' has a tile outside its grid; it was not loaded.", name);
            return false;
        }
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.data(), tile.size());
        dtStatus status =
            tileCache->addTile(data, static_cast<int>(tile.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr);
        if (dtStatusFailed(status)) {
            dtFree(data);
            Log::Error("Navigation graph '{}' has a tile the tile cache refused; it was not loaded.", name);
            return false;
        }
    }
    for (int tz = 0; tz < g.tilesZ; ++tz)
        for (int tx = 0; tx < g.tilesX; ++tx)
            if (dtStatusFailed(tileCache->buildNavMeshTilesAt(tx, tz, navMesh.get()))) {
                Log::Error("Navigation graph '{}': tile ({}, {}) could not be built; it was not loaded.",
                           name, tx, tz);
                return false;
            }

    std::unique_ptr<dtNavMeshQuery, Deleters> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(navMesh.get(), kQueryNodes))) {
        Log::Error("Navigation graph '{}': the path query could not be set up.", name);
        return false;
    }

    // Everything is ready: the old graph and crowd go, the new graph comes in.
    Clear();
    m_Info = g;
    m_Info.tiles.clear();
    m_Parts = std::move(parts);
    m_TileCache = std::move(tileCache);
    m_NavMesh = std::move(navMesh);
    m_Query = std::move(query);
    if (!CreateCrowd(std::max(m_CrowdCapacity, kInitialCrowdCapacity))) {
        Clear();
        return false;
    }
    // Cuts belong to the level, not to the graph: they go on into the new one.
    for (auto& [id, cut] : m_Cuts)
        QueueCutPieces(id, cut);
    Log::Info("Navigation graph '{}' loaded: {} x {} tiles.", name, g.tilesX, g.tilesZ);
    return true;
}

void NavWorld::Clear() {
    for (auto* agent : m_Agents) {
        agent->m_CrowdIndex = -1;
        agent->m_RequestQueued = agent->m_HasTarget;
    }
    m_Crowd.reset();
    m_Query.reset();
    m_NavMesh.reset();
    m_TileCache.reset();
    m_Parts.reset();
    m_CutOps.clear();
    for (auto& [id, cut] : m_Cuts)
        cut.pieces.clear();
    m_TileCacheBusy = false;
}

bool NavWorld::CreateCrowd(int capacity) {
    for (auto* agent : m_Agents) {
        agent->m_CrowdIndex = -1;
        agent->m_RequestQueued = agent->m_HasTarget;
    }
    m_Crowd.reset(dtAllocCrowd());
    if (!m_Crowd || !m_Crowd->init(capacity, m_Info.agentRadius * 2.f, m_NavMesh.get())) {
        Log::Error("The navigation crowd could not be set up for {} agents.", capacity);
        m_Crowd.reset();
        return false;
    }
    NavCrowdConfig::ApplyAvoidanceQualities(*m_Crowd);
    m_Crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    m_CrowdCapacity = capacity;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Queries

std::optional<NavWorld::NearestResult> NavWorld::Nearest(const glm::vec3& p, float maxDistance) const {
    if (!m_Query || !m_Crowd)
        return std::nullopt;
    const float midY = (m_Info.origin.y + m_Info.boundsMax.y) * 0.5f;
    const float halfY = (m_Info.boundsMax.y - m_Info.origin.y) * 0.5f + 1.f;
    const float center[3] = {p.x, midY, p.z};
    const dtQueryFilter* filter = m_Crowd->getFilter(0);
    // A small box first: any polygon closer than its half size overlaps it.
    for (float reach : {std::min(2.f, maxDistance), maxDistance}) {
        NearestXZ nearest(*m_Query, center);
        const float ext[3] = {reach, halfY, reach};
        m_Query->queryPolygons(center, ext, filter, &nearest);
        if (nearest.best && nearest.bestDistSq <= reach * reach) {
            glm::vec3 point = ToVec(nearest.bestPoint);
            float h = 0.f;
            if (dtStatusSucceed(m_Query->getPolyHeight(nearest.best, nearest.bestPoint, &h)))
                point.y = h;
            return NearestResult{point, nearest.best};
        }
        if (reach >= maxDistance)
            break;
    }
    return std::nullopt;
}

std::optional<glm::vec3> NavWorld::NearestPoint(const glm::vec3& p, float maxDistance) const {
    auto result = Nearest(p, maxDistance);
    if (!result)
        return std::nullopt;
    return result->position;
}

bool NavWorld::IsWalkable(const glm::vec3& p) const {
    auto result = Nearest(p, 0.05f);
    return result && DistXZ(result->position, p) < 1e-3f;
}

// ---------------------------------------------------------------------------------------------
// Cuts

NavCutId NavWorld::AddCut(const glm::vec3& center, const glm::vec2& size) {
    NavCutId id{m_NextCutId++};
    Cut& cut = m_Cuts[id.value];
    cut.center = {center.x, center.z};
    cut.size = glm::max(size, glm::vec2(0.f));
    QueueCutPieces(id.value, cut);
    return id;
}

bool NavWorld::SetCut(NavCutId id, const glm::vec3& center, const glm::vec2& size) {
    auto it = m_Cuts.find(id.value);
    if (it == m_Cuts.end())
        return false;
    Cut& cut = it->second;
    glm::vec2 c{center.x, center.z};
    glm::vec2 s = glm::max(size, glm::vec2(0.f));
    if (c == cut.center && s == cut.size)
        return true;
    QueueCutRemoval(cut);
    cut.center = c;
    cut.size = s;
    QueueCutPieces(id.value, cut);
    return true;
}

bool NavWorld::RemoveCut(NavCutId id) {
    auto it = m_Cuts.find(id.value);
    if (it == m_Cuts.end())
        return false;
    QueueCutRemoval(it->second);
    m_Cuts.erase(it);
    return true;
}

int NavWorld::CutPieceCount(NavCutId id) const {
    auto it = m_Cuts.find(id.value);
    return it == m_Cuts.end() ? 0 : static_cast<int>(it->second.pieces.size());
}

bool NavWorld::CutsPending() const {
    return !m_CutOps.empty() || m_TileCacheBusy;
}

void NavWorld::FlushCuts() {
    ProcessCuts(INT_MAX);
}

int NavWorld::CountTilesTouched(const glm::vec2& min, const glm::vec2& max) const {
    if (!m_TileCache)
        return 0;
    const float bmin[3] = {min.x, m_Info.origin.y - 1.f, min.y};
    const float bmax[3] = {max.x, m_Info.boundsMax.y + 1.f, max.y};
    dtCompressedTileRef tiles[1024];
    int count = 0;
    m_TileCache->queryTiles(bmin, bmax, tiles, &count, 1024);
    return count;
}

void NavWorld::QueueCutRemoval(Cut& cut) {
    cut.version++;
    for (auto ref : cut.pieces)
        m_CutOps.push_back({CutOp::Kind::Remove, 0, 0, ref, {}, {}});
    cut.pieces.clear();
}

void NavWorld::QueueCutPieces(std::uint32_t id, Cut& cut) {
    cut.version++;
    if (!m_TileCache || cut.size.x <= 0.f || cut.size.y <= 0.f)
        return;
    glm::vec2 half = cut.size * 0.5f + glm::vec2(m_Info.agentRadius);
    std::vector<std::pair<glm::vec2, glm::vec2>> pieces;
    SplitCut(cut.center - half, cut.center + half, pieces);
    for (auto& [min, max] : pieces)
        m_CutOps.push_back({CutOp::Kind::Add, id, cut.version, 0, min, max});
}

// A tile-cache box touches at most DT_MAX_TOUCHED_TILES tiles and silently leaves the rest
// uncut, so a long road is split at tile borders until every piece fits. The two sides of a
// split stay a quarter voxel clear of the border: boxes mark every voxel they overlap, so no
// voxel is missed, and neither piece counts the neighbour tile as touched.
void NavWorld::SplitCut(const glm::vec2& min, const glm::vec2& max,
                        std::vector<std::pair<glm::vec2, glm::vec2>>& out) const {
    if (CountTilesTouched(min, max) <= DT_MAX_TOUCHED_TILES) {
        out.emplace_back(min, max);
        return;
    }
    const float ts = m_Info.TileSize();
    const glm::vec2 origin{m_Info.origin.x, m_Info.origin.z};
    const glm::ivec2 first{static_cast<int>(std::floor((min.x - origin.x) / ts)),
                           static_cast<int>(std::floor((min.y - origin.y) / ts))};
    const glm::ivec2 last{static_cast<int>(std::floor((max.x - origin.x) / ts)),
                          static_cast<int>(std::floor((max.y - origin.y) / ts))};
    const glm::ivec2 span = last - first + glm::ivec2(1);
    if (span.x < 2 && span.y < 2) {
        Log::Warning("A navigation cut touches more layers than the tile cache can cut at once.");
        out.emplace_back(min, max);
        return;
    }
    const int axis = span.x >= span.y ? 0 : 1;
    const float border = origin[axis] + static_cast<float>(first[axis] + span[axis] / 2) * ts;
    const float clearance = m_Info.cellSize * 0.25f;
    glm::vec2 lowMax = max;
    glm::vec2 highMin = min;
    lowMax[axis] = border - clearance;
    highMin[axis] = border + clearance;
    if (lowMax[axis] > min[axis])
        SplitCut(min, lowMax, out);
    if (highMin[axis] < max[axis])
        SplitCut(highMin, max, out);
}

void NavWorld::ProcessCuts(int tileBudget) {
    if (!m_TileCache)
        return;
    // The tile cache takes at most 64 requests and 64 pending tiles at a time, and drops tiles
    // beyond that; requests are only handed over in batches that fit, once it is idle.
    constexpr int kMaxBatchTiles = 64;
    constexpr int kMaxBatchRequests = 64;
    int rebuilt = 0;
    for (;;) {
        if (!m_TileCacheBusy && !m_CutOps.empty()) {
            int tiles = 0;
            int requests = 0;
            while (!m_CutOps.empty() && requests < kMaxBatchRequests) {
                CutOp& op = m_CutOps.front();
                if (op.kind == CutOp::Kind::Add) {
                    auto it = m_Cuts.find(op.cut);
                    if (it == m_Cuts.end() || it->second.version != op.version) {
                        m_CutOps.pop_front();
                        continue;
                    }
                    int touched = CountTilesTouched(op.min, op.max);
                    if (requests > 0 && tiles + touched > kMaxBatchTiles)
                        break;
                    const float bmin[3] = {op.min.x, m_Info.origin.y - 1.f, op.min.y};
                    const float bmax[3] = {op.max.x, m_Info.boundsMax.y + 1.f, op.max.y};
                    dtObstacleRef ref = 0;
                    dtStatus status = m_TileCache->addBoxObstacle(bmin, bmax, &ref);
                    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
                        break;
                    if (dtStatusFailed(status))
                        Log::Error("The navigation cut could not be added (the mesh holds at most {} boxes).",
                                   kMaxObstacles);
                    else
                        it->second.pieces.push_back(ref);
                    tiles += touched;
                } else {
                    if (requests > 0 && tiles + DT_MAX_TOUCHED_TILES > kMaxBatchTiles)
                        break;
                    dtStatus status = m_TileCache->removeObstacle(op.obstacle);
                    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
                        break;
                    tiles += DT_MAX_TOUCHED_TILES;
                }
                ++requests;
                m_CutOps.pop_front();
            }
            m_TileCacheBusy = requests > 0;
        }
        if (!m_TileCacheBusy || rebuilt >= tileBudget)
            return;
        bool upToDate = false;
        m_TileCache->update(0.f, m_NavMesh.get(), &upToDate);
        ++rebuilt;
        m_TileCacheBusy = !upToDate;
    }
}

// ---------------------------------------------------------------------------------------------
// Agents

void NavWorld::Register(NavAgent* agent) {
    agent->m_World = this;
    agent->m_Slot = static_cast<int>(m_Agents.size());
    agent->m_CrowdIndex = -1;
    m_Agents.push_back(agent);
}

void NavWorld::Unregister(NavAgent* agent) {
    RemoveFromCrowd(*agent);
    int slot = agent->m_Slot;
    if (slot >= 0 && slot < static_cast<int>(m_Agents.size()) &&
        m_Agents[static_cast<std::size_t>(slot)] == agent) {
        m_Agents[static_cast<std::size_t>(slot)] = m_Agents.back();
        m_Agents[static_cast<std::size_t>(slot)]->m_Slot = slot;
        m_Agents.pop_back();
    }
    agent->m_Slot = -1;
    agent->m_World = nullptr;
}

void NavWorld::RemoveFromCrowd(NavAgent& agent) {
    if (agent.m_CrowdIndex >= 0 && m_Crowd)
        m_Crowd->removeAgent(agent.m_CrowdIndex);
    agent.m_CrowdIndex = -1;
}

NavWorld::Placement NavWorld::PlaceAgent(NavAgent& agent) {
    glm::vec3 pos = agent.GetTransform().Position();
    auto nearest = Nearest(pos, kSearchDistance);
    if (!nearest) {
        if (!agent.m_OffMeshWarned)
            Log::Warning("NavAgent on '{}' is off the navigation mesh at ({}, {}, {}).",
                         agent.GetObject().Name(), pos.x, pos.y, pos.z);
        agent.m_OffMeshWarned = true;
        return Placement::OffMesh;
    }
    agent.m_Applied = {};
    RefreshCrowdParams(agent);
    dtCrowdAgentParams params = DetourParams(agent);
    int index = m_Crowd->addAgent(&nearest->position.x, &params);
    if (index < 0)
        return Placement::CrowdFull;
    agent.m_CrowdIndex = index;
    agent.m_LastObjectPos = pos;
    agent.m_HoldPos = nearest->position;
    agent.m_OffMeshWarned = false;
    if (agent.m_HasTarget)
        agent.m_RequestQueued = true;
    return Placement::Placed;
}

void NavWorld::SyncMovedObject(NavAgent& agent, const glm::vec3& objectPos) {
    dtCrowdAgent* ag = m_Crowd->getEditableAgent(agent.m_CrowdIndex);
    if (DistXZ(ag->npos, objectPos) <= kNudgeDistance) {
        ag->corridor.movePosition(&objectPos.x, m_Query.get(), m_Crowd->getFilter(0));
        dtVcopy(ag->npos, ag->corridor.getPos());
        agent.m_LastObjectPos = objectPos;
        agent.m_HoldPos = ToVec(ag->npos);
        return;
    }
    RemoveFromCrowd(agent);
    PlaceAgent(agent); // a crowd slot was just freed, so it cannot be full
}

// Works out the crowd's parameters from the agent's fields; true when they changed since last applied.
bool NavWorld::RefreshCrowdParams(NavAgent& agent) const {
    NavAgent::CrowdParams wanted;
    wanted.speed = agent.canMove ? std::max(0.f, agent.maxSpeed) : 0.f;
    wanted.acceleration = std::max(0.f, agent.acceleration);
    wanted.radius = agent.radius > 0.f ? agent.radius : m_Info.agentRadius;
    wanted.avoidance = std::clamp(agent.avoidanceQuality, 0, 3);
    if (wanted == agent.m_Applied)
        return false;
    agent.m_Applied = wanted;
    return true;
}

dtCrowdAgentParams NavWorld::DetourParams(const NavAgent& agent) const {
    const NavAgent::CrowdParams& p = agent.m_Applied;
    dtCrowdAgentParams params =
        NavCrowdConfig::AgentParams(p.radius, m_Info.agentHeight, p.speed, p.acceleration);
    params.obstacleAvoidanceType = static_cast<unsigned char>(p.avoidance);
    return params;
}

void NavWorld::ApplyParams(NavAgent& agent) {
    if (!agent.canMove && !agent.m_Holding)
        agent.m_HoldPos = ToVec(m_Crowd->getAgent(agent.m_CrowdIndex)->npos);
    agent.m_Holding = !agent.canMove;
    if (RefreshCrowdParams(agent)) {
        dtCrowdAgentParams params = DetourParams(agent);
        m_Crowd->updateAgentParameters(agent.m_CrowdIndex, &params);
    }
}

void NavWorld::RequestPath(NavAgent& agent) {
    agent.m_RequestQueued = true;
    if (!m_Crowd || agent.m_CrowdIndex < 0)
        return;
    agent.m_RequestQueued = false;
    auto nearest = Nearest(agent.m_TargetPos, kSearchDistance);
    if (!nearest) {
        Log::Warning("NavAgent on '{}': no walkable point near its destination ({}, {}, {}).",
                     agent.GetObject().Name(), agent.m_TargetPos.x, agent.m_TargetPos.y, agent.m_TargetPos.z);
        agent.m_HasTarget = false;
        return;
    }
    agent.m_TargetRef = nearest->polyRef;
    m_Crowd->requestMoveTarget(agent.m_CrowdIndex, nearest->polyRef, &nearest->position.x);
    agent.m_RetryTimer = 0.f;
    agent.m_StuckTime = 0.f;
}

void NavWorld::Arrive(NavAgent& agent) {
    agent.m_Reached = true;
    agent.m_HasTarget = false;
    agent.m_StuckTime = 0.f;
    m_Crowd->resetMoveTarget(agent.m_CrowdIndex);
}

// The crowd's path ends short of the destination. That is the answer when the destination
// cannot be reached, but a search that ran out of nodes ends short too: a full search of our
// own tells the two apart, and the agent walks on from here in the second case.
bool NavWorld::CheckPartialArrival(NavAgent& agent) {
    const dtCrowdAgent* ag = m_Crowd->getAgent(agent.m_CrowdIndex);
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    auto target = Nearest(agent.m_TargetPos, kSearchDistance);
    if (!target)
        return true;
    dtStatus status =
        m_Query->findPath(ag->corridor.getFirstPoly(), target->polyRef, ag->npos, &target->position.x,
                          m_Crowd->getFilter(0), path, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0)
        return true;
    bool walkOn = false;
    if (dtStatusDetail(status, DT_OUT_OF_NODES)) {
        Log::Warning("Path search for '{}' ran out of nodes; it walks on towards its destination.",
                     agent.GetObject().Name());
        walkOn = true;
    } else if (path[count - 1] == target->polyRef) {
        walkOn = true; // reachable after all
    } else {
        float closest[3];
        if (dtStatusSucceed(
                m_Query->closestPointOnPoly(path[count - 1], &target->position.x, closest, nullptr)))
            walkOn = DistXZ(ag->npos, ToVec(closest)) > agent.endReachedDistance + ag->params.radius;
    }
    if (!walkOn || ++agent.m_PartialChecks > kMaxPartialChecks)
        return true;
    RequestPath(agent);
    return false;
}

void NavWorld::FinishAgent(NavAgent& agent, float dt, int& pathChecks) {
    dtCrowdAgent* ag = m_Crowd->getEditableAgent(agent.m_CrowdIndex);
    Transform& transform = agent.GetTransform();
    if (agent.canMove) {
        glm::vec3 pos = ToVec(ag->npos);
        transform.SetPosition(pos);
        agent.m_LastObjectPos = pos;
        float speedSq = ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2];
        if (agent.updateRotation && speedSq > 0.04f && dt > 0.f) {
            glm::vec3 forward = transform.Forward();
            float current = glm::degrees(std::atan2(forward.x, forward.z));
            float wanted = glm::degrees(std::atan2(ag->vel[0], ag->vel[2]));
            float delta = std::remainder(wanted - current, 360.f);
            float step = agent.rotationSpeed * dt;
            float yaw = std::abs(delta) <= step ? wanted : current + std::copysign(step, delta);
            transform.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f)));
        }
    } else if (DistXZ(ag->npos, agent.m_HoldPos) > kMoveEpsilon) {
        // Pushed by walkers while standing: back to where the object is.
        ag->corridor.movePosition(&agent.m_HoldPos.x, m_Query.get(), m_Crowd->getFilter(0));
        dtVcopy(ag->npos, ag->corridor.getPos());
    }

    if (!agent.m_HasTarget || agent.m_RequestQueued)
        return;
    switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: {
        float d = DistXZ(ag->npos, ToVec(ag->corridor.getTarget()));
        float speed = std::sqrt(ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2]);
        if (d <= agent.endReachedDistance) {
            if (!ag->partial)
                Arrive(agent);
            else if (pathChecks > 0) {
                --pathChecks;
                if (CheckPartialArrival(agent))
                    Arrive(agent);
            }
        } else if (agent.canMove && d <= agent.endReachedDistance + 3.f * ag->params.radius &&
                   speed < kCrowdedSpeedFraction * std::max(agent.maxSpeed, 0.01f)) {
            // Others stand on the end of the path: this is as close as it gets.
            agent.m_StuckTime += dt;
            if (agent.m_StuckTime >= kCrowdedArrivalTime)
                Arrive(agent);
        } else {
            agent.m_StuckTime = 0.f;
        }
        break;
    }
    case DT_CROWDAGENT_TARGET_FAILED:
        if (!agent.m_FailWarned)
            Log::Warning("NavAgent on '{}' found no path to ({}, {}, {}); retrying.",
                         agent.GetObject().Name(), agent.m_TargetPos.x, agent.m_TargetPos.y,
                         agent.m_TargetPos.z);
        agent.m_FailWarned = true;
        agent.m_RetryTimer += dt;
        if (agent.m_RetryTimer >= kFailedRetrySeconds)
            RequestPath(agent);
        break;
    case DT_CROWDAGENT_TARGET_NONE:
        // The crowd dropped a target it could not recover after the mesh changed.
        RequestPath(agent);
        break;
    default:
        break;
    }
}

void NavWorld::Update(float dt) {
    if (!HasGraph() || !m_Crowd)
        return;
    ProcessCuts(kMaxTileRebuildsPerUpdate);

    for (bool grown = true; grown;) {
        grown = false;
        for (auto* agent : m_Agents) {
            if (agent->m_CrowdIndex < 0) {
                Placement placed = PlaceAgent(*agent);
                if (placed == Placement::CrowdFull) {
                    // A bigger crowd, and every agent placed again.
                    if (!CreateCrowd(m_CrowdCapacity * 2))
                        return;
                    grown = true;
                    break;
                }
                if (placed != Placement::Placed)
                    continue;
            } else {
                glm::vec3 pos = agent->GetTransform().Position();
                if (m_Crowd->getAgent(agent->m_CrowdIndex)->state == DT_CROWDAGENT_STATE_INVALID) {
                    // A new cut covers the agent further than the crowd looks for ground: out to the nearest.
                    RemoveFromCrowd(*agent);
                    if (PlaceAgent(*agent) != Placement::Placed)
                        continue;
                } else if (DistXZ(pos, agent->m_LastObjectPos) > kMoveEpsilon) {
                    SyncMovedObject(*agent, pos);
                }
                if (agent->m_CrowdIndex < 0)
                    continue;
            }
            ApplyParams(*agent);
            if (agent->m_RequestQueued)
                RequestPath(*agent);
        }
    }

    if (dt > 0.f) {
        float total = std::min(dt, kMaxStep * kMaxSubsteps);
        int steps = static_cast<int>(std::ceil(total / kMaxStep - 1e-4f));
        steps = std::max(1, steps);
        for (int i = 0; i < steps; ++i)
            m_Crowd->update(total / static_cast<float>(steps), nullptr);
    }

    int pathChecks = kMaxPathChecksPerUpdate;
    for (auto* agent : m_Agents)
        if (agent->m_CrowdIndex >= 0)
            FinishAgent(*agent, dt, pathChecks);
}

} // namespace tc
