#pragma once

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tc {

// The part of a level file the baker reads: its graph name and the block
//   "navigation": {"ground": [minX, minZ, maxX, maxZ],
//                  "obstacles": [[centerX, centerZ, sizeX, sizeZ, yawDegrees], ...]}
// The ground is the plane y = 0; obstacles are decoration footprints nobody walks through.
struct NavLevelInput {
    struct Obstacle {
        glm::vec2 center{0.f}; // world x, world z
        glm::vec2 size{0.f};   // along the footprint's own x and z
        float yawDegrees = 0.f;
        // The four corners on the x–z plane, turned like a transform with that yaw.
        std::vector<glm::vec2> Corners() const;
    };

    std::string pathAsset;
    glm::vec2 groundMin{0.f}; // (x, z)
    glm::vec2 groundMax{0.f};
    std::vector<Obstacle> obstacles;

    // Reads a level file's JSON. fallbackName is used when "path_asset" is absent. Returns nothing
    // with *error empty when the level has no navigation block, and nothing with *error set when
    // the block is malformed.
    static std::optional<NavLevelInput> FromLevelJson(const nlohmann::json& level,
                                                      const std::string& fallbackName, std::string* error);
    // The graph name of a level file that names none: its path below the level folder without
    // the extension, folders joined by '_' ("SpringForest/Level01.json" -> "SpringForest_Level01",
    // the way the level table names them; a file directly in the folder keeps its stem).
    static std::string DefaultGraphName(const std::filesystem::path& levelFile,
                                        const std::filesystem::path& levelRoot);
};

} // namespace tc
