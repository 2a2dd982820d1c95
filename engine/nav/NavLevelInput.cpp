/*
 * Reads the navigation settings of a level from JSON, derives a graph name from a level's path and
 * computes the corners of obstacle footprints. FromLevelJson checks each value before storing it
 * and gives up at the first bad one, so a caller never gets a half-read level. ReadNumbers does
 * the shape and number checks for both the ground and the obstacles.
 */
#include "engine/nav/NavLevelInput.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tc {

namespace {

// Anything larger would take minutes to voxelise and is surely a typo.
constexpr float kMaxGroundExtent = 2000.f;

// On failure out may hold some of the numbers, so callers must not use it then.
bool ReadNumbers(const nlohmann::json& array, std::size_t minCount, std::size_t maxCount,
                 std::vector<float>& out) {
    if (!array.is_array() || array.size() < minCount || array.size() > maxCount)
        return false;
    out.clear();
    for (auto& v : array) {
        if (!v.is_number())
            return false;
        float f = v.get<float>();
        if (!std::isfinite(f))
            return false;
        out.push_back(f);
    }
    return true;
}

} // namespace

std::string NavLevelInput::DefaultGraphName(const std::filesystem::path& levelFile,
                                            const std::filesystem::path& levelRoot) {
    std::filesystem::path relative = levelFile.lexically_relative(levelRoot);
    // An empty result means the paths cannot be related, and a leading ".." means the file lies
    // outside the level folder; both fall back to the bare stem.
    if (relative.empty() || *relative.begin() == "..")
        return levelFile.stem().string();
    std::string name;
    for (auto it = relative.begin(); it != relative.end(); ++it) {
        if (!name.empty())
            name += '_';
        // Only the last part loses its extension, so a dot in a folder name stays: "v1.2/Map.json"
        // gives "v1.2_Map".
        name += std::next(it) == relative.end() ? it->stem().string() : it->string();
    }
    return name;
}

std::vector<glm::vec2> NavLevelInput::Obstacle::Corners() const {
    float yaw = glm::radians(yawDegrees);
    // A positive yaw turns the local +z axis towards world +x.
    glm::vec2 axisX{std::cos(yaw), -std::sin(yaw)};
    glm::vec2 axisZ{std::sin(yaw), std::cos(yaw)};
    glm::vec2 hx = axisX * (size.x * 0.5f);
    glm::vec2 hz = axisZ * (size.y * 0.5f);
    // Goes round the outline, so neighbours in the list share a side. Size (4, 2) at the origin
    // with yaw 90 gives (-1, 2), (-1, -2), (1, -2), (1, 2).
    return {center - hx - hz, center + hx - hz, center + hx + hz, center - hx + hz};
}

std::optional<NavLevelInput> NavLevelInput::FromLevelJson(const nlohmann::json& level,
                                                          const std::string& fallbackName,
                                                          std::string* error) {
    // Cleared first, because an empty error is how callers tell a level without navigation from a
    // malformed one.
    error->clear();
    if (!level.is_object()) {
        *error = "the level file is not a JSON object";
        return std::nullopt;
    }
    NavLevelInput input;
    input.pathAsset = fallbackName;
    // Checked before the navigation block, so a bad name is an error even in a level without one.
    if (auto it = level.find("path_asset"); it != level.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            *error = "\"path_asset\" must be a non-empty string";
            return std::nullopt;
        }
        input.pathAsset = it->get<std::string>();
    }
    auto nav = level.find("navigation");
    if (nav == level.end())
        return std::nullopt;
    if (!nav->is_object()) {
        *error = "\"navigation\" must be an object";
        return std::nullopt;
    }

    std::vector<float> n;
    auto ground = nav->find("ground");
    // The order matters: n is indexed only once ReadNumbers has confirmed four values. An extent
    // of exactly 2000 still passes.
    if (ground == nav->end() || !ReadNumbers(*ground, 4, 4, n) || !(n[0] < n[2]) || !(n[1] < n[3]) ||
        n[2] - n[0] > kMaxGroundExtent || n[3] - n[1] > kMaxGroundExtent) {
        *error = "\"navigation.ground\" must be [minX, minZ, maxX, maxZ] with min < max";
        return std::nullopt;
    }
    input.groundMin = {n[0], n[1]};
    input.groundMax = {n[2], n[3]};

    if (auto obstacles = nav->find("obstacles"); obstacles != nav->end()) {
        if (!obstacles->is_array()) {
            *error = "\"navigation.obstacles\" must be an array";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < obstacles->size(); ++i) {
            // The yaw may be left out: [10, 5, 4, 2] is a 4 by 2 footprint at (10, 5) with yaw 0.
            if (!ReadNumbers((*obstacles)[i], 4, 5, n) || !(n[2] > 0.f) || !(n[3] > 0.f)) {
                *error = "\"navigation.obstacles\"[" + std::to_string(i) +
                         "] must be [centerX, centerZ, sizeX, sizeZ, yawDegrees] with positive sizes";
                return std::nullopt;
            }
            input.obstacles.push_back({{n[0], n[1]}, {n[2], n[3]}, n.size() > 4 ? n[4] : 0.f});
        }
    }
    return input;
}

} // namespace tc
