/*
 * Turns a flat ground rectangle and four-cornered obstacle footprints into the packed tiles of a
 * navigation graph, with one Recast pass per grid tile. Bake checks the settings, derives voxel
 * counts and the grid, then for each tile rasterises the ground, marks obstacles unwalkable,
 * erodes by the agent radius, splits the result into layers and appends each as a tile cache blob.
 * A failure at any step drops the whole graph, sets the error and returns nothing, so callers must
 * pass a valid error pointer.
 */
#include "engine/nav/NavBaker.h"

#include "engine/nav/NavRleCompressor.h"

#include <DetourAlloc.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tc {

namespace {

// Keeps the last error Recast logged, so that Bake can add the reason to its own message.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) {}
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR)
            lastError = msg;
    }
};

// Recast objects come from its own allocator and must go back through its free functions, not
// delete. Owned this way, they are also freed on Bake's early returns.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Voxel counts, with a little slack so 0.4 / 0.2 is two voxels and not three.
int CeilCells(float value, float cell) {
    return static_cast<int>(std::ceil(value / cell - 1e-3f));
}
// The slack goes the other way here: if a climb of 0.4 over 0.2 divides to 1.9999, it still gives
// 2.
int FloorCells(float value, float cell) {
    return static_cast<int>(std::floor(value / cell + 1e-3f));
}

// Per side of the grid: at 0.2 a cell, about 3276 units.
constexpr int kMaxGridCells = 16384;

} // namespace

std::optional<NavGraphData> NavBaker::Bake(const NavLevelInput& level, const NavBakeSettings& s,
                                           std::string* error) {
    // Written as !(x > 0) so that NaN is refused too, which x <= 0 would let through.
    if (s.tileCells < 8 || s.tileCells > 255 || !(s.cellSize > 0.f) || !(s.cellHeight > 0.f) ||
        !(s.agentRadius > 0.f) || !(s.agentHeight > 0.f)) {
        *error = "invalid bake settings";
        return std::nullopt;
    }
    const float cs = s.cellSize;
    const float ch = s.cellHeight;
    // Height and radius round up and climb rounds down, so rounding asks for more room rather than
    // less. The default settings give 10, 2 and 2 voxels.
    const int walkableHeight = std::max(3, CeilCells(s.agentHeight, ch));
    const int walkableClimb = std::max(0, FloorCells(s.agentMaxClimb, ch));
    const int walkableRadius = std::max(1, CeilCells(s.agentRadius, cs));
    // The border lets erosion near a tile's edge see the ground and obstacles beyond it. With the
    // defaults it is 2 + 3 = 5 cells, so the field is 64 + 10 = 74 cells wide.
    const int borderSize = walkableRadius + 3;
    const int hfSize = s.tileCells + borderSize * 2;

    NavGraphData g;
    // A whole number of voxels below zero, so that a voxel boundary falls on y = 0, which the
    // ground height below relies on. With 0.2 voxels it is 5 of them, or -1.
    float bottom = -static_cast<float>(CeilCells(1.f, ch)) * ch;
    g.origin = {level.groundMin.x, bottom, level.groundMin.y};
    g.boundsMax = {level.groundMax.x, s.agentHeight + 1.f, level.groundMax.y};
    g.cellSize = cs;
    g.cellHeight = ch;
    g.tileCells = s.tileCells;
    g.agentRadius = s.agentRadius;
    g.agentHeight = s.agentHeight;
    g.agentMaxClimb = s.agentMaxClimb;
    g.maxEdgeError = s.maxEdgeError;
    const int gridW = CeilCells(level.groundMax.x - level.groundMin.x, cs);
    const int gridH = CeilCells(level.groundMax.y - level.groundMin.y, cs);
    // A ground whose max is at or below its min gives a zero or negative count and stops here.
    if (gridW <= 0 || gridH <= 0 || gridW > kMaxGridCells || gridH > kMaxGridCells) {
        *error = "the ground is empty or too large for the cell size";
        return std::nullopt;
    }
    // Rounds up, so the last tile may reach past the ground: 130 cells at 64 a tile make 3 tiles.
    g.tilesX = (gridW + s.tileCells - 1) / s.tileCells;
    g.tilesZ = (gridH + s.tileCells - 1) / s.tileCells;
    const float tileSize = g.TileSize();

    // Recast puts a flat surface on top of the voxel it lies in; half a voxel down, that top is y = 0.
    const float gy = -0.5f * ch;
    const float groundVerts[] = {
        level.groundMin.x, gy, level.groundMin.y, level.groundMin.x, gy, level.groundMax.y,
        level.groundMax.x, gy, level.groundMax.y, level.groundMax.x, gy, level.groundMin.y};
    // Wound so that the normals point up. The other way round, the slope test would leave both
    // triangles unwalkable.
    const int groundTris[] = {0, 1, 2, 0, 2, 3};

    BakeContext ctx;
    NavRleCompressor compressor;
    for (int tz = 0; tz < g.tilesZ; ++tz) {
        for (int tx = 0; tx < g.tilesX; ++tx) {
            float bmin[3] = {g.origin.x + tx * tileSize - borderSize * cs, g.origin.y,
                             g.origin.z + tz * tileSize - borderSize * cs};
            float bmax[3] = {g.origin.x + (tx + 1) * tileSize + borderSize * cs, g.boundsMax.y,
                             g.origin.z + (tz + 1) * tileSize + borderSize * cs};

            std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
            if (!hf || !rcCreateHeightfield(&ctx, *hf, hfSize, hfSize, bmin, bmax, cs, ch)) {
                *error = "out of memory for the heightfield";
                return std::nullopt;
            }
            unsigned char areas[2] = {0, 0};
            rcMarkWalkableTriangles(&ctx, 45.f, groundVerts, 4, groundTris, 2, areas);
            if (!rcRasterizeTriangles(&ctx, groundVerts, 4, groundTris, areas, 2, *hf, walkableClimb)) {
                *error = "rasterising the ground failed: " + ctx.lastError;
                return std::nullopt;
            }
            std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
            if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf)) {
                *error = "building the compact heightfield failed: " + ctx.lastError;
                return std::nullopt;
            }
            // Footprints are marked before erosion, so agents keep their radius from them too.
            for (auto& obstacle : level.obstacles) {
                float verts[12];
                auto corners = obstacle.Corners();
                for (int i = 0; i < 4; ++i) {
                    verts[i * 3 + 0] = corners[static_cast<std::size_t>(i)].x;
                    verts[i * 3 + 1] = 0.f;
                    verts[i * 3 + 2] = corners[static_cast<std::size_t>(i)].y;
                }
                // The y range reaches past the tile's volume at both ends, so a footprint blocks
                // its whole column and the 0 in its corners has no effect.
                rcMarkConvexPolyArea(&ctx, verts, 4, g.origin.y - 1.f, g.boundsMax.y + 1.f, RC_NULL_AREA,
                                     *chf);
            }
            if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) {
                *error = "eroding the walkable area failed: " + ctx.lastError;
                return std::nullopt;
            }
            std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
            // The border is cut off here, once erosion has used it, so a layer is tileCells wide
            // and its sizes fit the header's bytes.
            if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, borderSize, walkableHeight, *lset)) {
                *error = "building the tile layers failed: " + ctx.lastError;
                return std::nullopt;
            }
            g.maxLayersPerTile = std::max(g.maxLayersPerTile, lset->nlayers);
            // A tile without walkable ground has no layers and adds no blob, so a blob's place in
            // the list doesn't tell its grid position; the header does.
            for (int i = 0; i < lset->nlayers; ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                // Detour calls the second grid axis y; it is the world's z.
                header.ty = tz;
                header.tlayer = i;
                std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
                std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int dataSize = 0;
                dtStatus status = dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                        layer.cons, &data, &dataSize);
                if (dtStatusFailed(status)) {
                    *error = "packing a tile layer failed";
                    return std::nullopt;
                }
                // The graph takes its own copy, so the buffer can go back to Detour's allocator.
                g.tiles.emplace_back(data, data + dataSize);
                dtFree(data);
            }
        }
    }
    return g;
}

} // namespace tc
