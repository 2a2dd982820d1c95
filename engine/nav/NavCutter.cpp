/*
 * Turns rectangular cuts into tile-cache boxes through a queue. Add, Set and Remove only change
 * m_Cuts and append operations; Process later hands these over in batches and rebuilds tiles
 * within a budget. A cut may be made of several boxes, whose references are kept in its pieces so
 * that they can be removed again. m_Cuts outlives the graph: OnGraphCleared forgets the boxes, and
 * OnGraphLoaded queues them anew for the next one.
 */
#include "engine/nav/NavCutter.h"

#include "engine/core/Log.h"
#include "engine/nav/NavGraph.h"

#include <DetourTileCache.h>

#include <cmath>

namespace tc {

// The id is valid at once, even with no graph loaded. Negative sizes are raised to 0, and a cut
// with an empty side is remembered but queues no boxes.
NavCutId NavCutter::Add(const glm::vec3& center, const glm::vec2& size) {
    NavCutId id{m_NextCutId++};
    Cut& cut = m_Cuts[id.value];
    cut.center = {center.x, center.z};
    cut.size = glm::max(size, glm::vec2(0.f));
    QueueCutPieces(id.value, cut);
    return id;
}

bool NavCutter::Set(NavCutId id, const glm::vec3& center, const glm::vec2& size) {
    auto it = m_Cuts.find(id.value);
    if (it == m_Cuts.end())
        return false;
    Cut& cut = it->second;
    glm::vec2 c{center.x, center.z};
    glm::vec2 s = glm::max(size, glm::vec2(0.f));
    // Setting the same values again is free; without this check it would rebuild tiles for
    // nothing.
    if (c == cut.center && s == cut.size)
        return true;
    // Queued ahead of the new boxes, while pieces still holds the references of the old ones.
    QueueCutRemoval(cut);
    cut.center = c;
    cut.size = s;
    QueueCutPieces(id.value, cut);
    return true;
}

bool NavCutter::Remove(NavCutId id) {
    auto it = m_Cuts.find(id.value);
    if (it == m_Cuts.end())
        return false;
    // The queued removals carry the box references themselves, so the cut can be erased right
    // away. Its additions still in the queue find no cut later and are skipped.
    QueueCutRemoval(it->second);
    m_Cuts.erase(it);
    return true;
}

int NavCutter::PieceCount(NavCutId id) const {
    auto it = m_Cuts.find(id.value);
    return it == m_Cuts.end() ? 0 : static_cast<int>(it->second.pieces.size());
}

bool NavCutter::Pending() const {
    return !m_CutOps.empty() || m_TileCacheBusy;
}

void NavCutter::OnGraphCleared() {
    // References and queued operations belong to the tile cache that is going away and mean
    // nothing to the next one.
    m_CutOps.clear();
    for (auto& [id, cut] : m_Cuts)
        cut.pieces.clear();
    m_TileCacheBusy = false;
}

void NavCutter::OnGraphLoaded() {
    for (auto& [id, cut] : m_Cuts)
        QueueCutPieces(id, cut);
}

void NavCutter::QueueCutRemoval(Cut& cut) {
    // Outdates additions of this cut that are still queued; Process compares versions and skips
    // them.
    cut.version++;
    for (auto ref : cut.pieces)
        m_CutOps.push_back({CutOp::Kind::Remove, 0, 0, ref, {}, {}});
    cut.pieces.clear();
}

void NavCutter::QueueCutPieces(std::uint32_t id, Cut& cut) {
    cut.version++;
    if (!m_Graph.TileCache() || cut.size.x <= 0.f || cut.size.y <= 0.f)
        return;
    // Widened by the agent radius on each side: a 4 by 2 cut with radius 0.5 becomes a box of 5 by
    // 3.
    glm::vec2 half = cut.size * 0.5f + glm::vec2(m_Graph.Info().agentRadius);
    std::vector<std::pair<glm::vec2, glm::vec2>> pieces;
    SplitCut(cut.center - half, cut.center + half, pieces);
    for (auto& [min, max] : pieces)
        m_CutOps.push_back({CutOp::Kind::Add, id, cut.version, 0, min, max});
}

// A tile-cache box touches at most DT_MAX_TOUCHED_TILES tiles and silently leaves the rest
// uncut, so a long road is split at tile borders until every piece fits. The two sides of a
// split stay a quarter voxel clear of the border: boxes mark every voxel they overlap, so no
// voxel is missed, and neither piece counts the neighbour tile as touched.
void NavCutter::SplitCut(const glm::vec2& min, const glm::vec2& max,
                         std::vector<std::pair<glm::vec2, glm::vec2>>& out) const {
    if (m_Graph.CountTilesTouched(min, max) <= DT_MAX_TOUCHED_TILES) {
        out.emplace_back(min, max);
        return;
    }
    const NavGraphData& info = m_Graph.Info();
    const float ts = info.TileSize();
    const glm::vec2 origin{info.origin.x, info.origin.z};
    const glm::ivec2 first{static_cast<int>(std::floor((min.x - origin.x) / ts)),
                           static_cast<int>(std::floor((min.y - origin.y) / ts))};
    const glm::ivec2 last{static_cast<int>(std::floor((max.x - origin.x) / ts)),
                          static_cast<int>(std::floor((max.y - origin.y) / ts))};
    const glm::ivec2 span = last - first + glm::ivec2(1);
    // The box lies within a single tile on both axes, so there is no border left to split at.
    if (span.x < 2 && span.y < 2) {
        Log::Warning("A navigation cut touches more layers than the tile cache can cut at once.");
        out.emplace_back(min, max);
        return;
    }
    const int axis = span.x >= span.y ? 0 : 1;
    // Splits the longer axis near its middle. With tiles of 10 from origin 0, a cut from 3 to 47
    // spans tiles 0 to 4 and splits at 20; with a cellSize of 0.2 the halves end at 19.95 and
    // begin at 20.05.
    const float border = origin[axis] + static_cast<float>(first[axis] + span[axis] / 2) * ts;
    const float clearance = info.cellSize * 0.25f;
    glm::vec2 lowMax = max;
    glm::vec2 highMin = min;
    lowMax[axis] = border - clearance;
    highMin[axis] = border + clearance;
    // A side that lies wholly within the clearance has no width left and is dropped.
    if (lowMax[axis] > min[axis])
        SplitCut(min, lowMax, out);
    if (highMin[axis] < max[axis])
        SplitCut(highMin, max, out);
}

// Each turn of the loop either returns or runs one tile-cache update, so tileBudget bounds the
// work per call. What remains stays in m_CutOps and m_TileCacheBusy for the next call.
void NavCutter::Process(int tileBudget) {
    dtTileCache* tileCache = m_Graph.TileCache();
    if (!tileCache)
        return;
    const NavGraphData& info = m_Graph.Info();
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
                    int touched = m_Graph.CountTilesTouched(op.min, op.max);
                    // With 60 tiles counted, a box touching 6 more waits for the next batch. The
                    // first request is exempt, so a batch can't stay empty because of one large
                    // box.
                    if (requests > 0 && tiles + touched > kMaxBatchTiles)
                        break;
                    // Reaches 1 below the graph's origin and 1 above its top, so the cut takes in
                    // ground at every height.
                    const float bmin[3] = {op.min.x, info.origin.y - 1.f, op.min.y};
                    const float bmax[3] = {op.max.x, info.boundsMax.y + 1.f, op.max.y};
                    dtObstacleRef ref = 0;
                    dtStatus status = tileCache->addBoxObstacle(bmin, bmax, &ref);
                    // The request queue is full: the operation stays at the front and is tried
                    // again in a later batch.
                    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
                        break;
                    // Other failures are logged and the operation is still taken off the queue, so
                    // it is not repeated.
                    if (dtStatusFailed(status))
                        Log::Error("The navigation cut could not be added (the mesh holds at most {} boxes).",
                                   NavGraph::kMaxObstacles);
                    else
                        it->second.pieces.push_back(ref);
                    tiles += touched;
                } else {
                    // The tiles under an existing box are not looked up here, so a removal is
                    // counted at the most it can touch.
                    if (requests > 0 && tiles + DT_MAX_TOUCHED_TILES > kMaxBatchTiles)
                        break;
                    dtStatus status = tileCache->removeObstacle(op.obstacle);
                    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
                        break;
                    tiles += DT_MAX_TOUCHED_TILES;
                }
                ++requests;
                m_CutOps.pop_front();
            }
            // A batch in which every operation was outdated leaves nothing to wait for, and the
            // check below returns.
            m_TileCacheBusy = requests > 0;
        }
        if (!m_TileCacheBusy || rebuilt >= tileBudget)
            return;
        bool upToDate = false;
        tileCache->update(0.f, m_Graph.Mesh(), &upToDate);
        ++rebuilt;
        // Once the cache is up to date, the next turn can hand over another batch within the same
        // call.
        m_TileCacheBusy = !upToDate;
    }
}

} // namespace tc
