#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tc {

// What the baker wrote about a level's mesh: the voxel grid, the agent it was eroded for, and
// one compressed tile-cache layer per tile and layer.
struct NavGraphData {
    glm::vec3 origin{0.f};    // corner of tile (0, 0); y is the bottom of the voxel grid
    glm::vec3 boundsMax{0.f}; // far corner of the baked ground
    float cellSize = 0.2f;
    float cellHeight = 0.2f;
    int tileCells = 64;
    float agentRadius = 0.4f;
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float maxEdgeError = 1.3f;
    int tilesX = 0;
    int tilesZ = 0;
    int maxLayersPerTile = 1;
    std::vector<std::vector<std::uint8_t>> tiles;

    float TileSize() const { return cellSize * static_cast<float>(tileCells); }
};

// The bytes of a "PathfindingGraph/" asset: a small versioned header (magic "TCNV", our format
// version, the Detour data versions, a checksum) followed by the graph. A file from another
// program, another format version or another library version is refused with a log line
// saying which, so a stale asset never reaches the tile cache.
class NavGraphFormat {
public:
    static constexpr std::uint32_t kVersion = 1;
    static constexpr char kMagic[4] = {'T', 'C', 'N', 'V'};

    static std::vector<std::uint8_t> Encode(const NavGraphData& graph);
    // The graph, or nothing after an error that names the asset.
    static std::optional<NavGraphData> Decode(std::span<const std::uint8_t> bytes, std::string_view name);
};

} // namespace tc
