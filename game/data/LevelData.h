#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {
class Resources;
}

namespace tc::game {

// One normal tree of a level: position (x = world x, y = world z), yaw in degrees and the index
// into LevelData::normalTreePrefabNames.
struct TreeSpawnData {
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    int treePrefabIndex = 0;
};

// One decoration object under "Enviroment/".
struct EnviromentSpawnData {
    glm::vec3 postion{0.0f};
    float rotation = 0.0f;
    std::string name;
};

// One forest area: where its truck enters, waits and leaves, where workers appear, and the
// camera position over it.
struct AreaData {
    glm::vec3 truckEnterPos{0.0f};
    glm::vec3 truckTargetPos{0.0f};
    glm::vec3 truckLeavePos{0.0f};
    glm::vec3 fellerInitSpawnPos{0.0f};
    glm::vec3 fellerPurchaseSpawnPos{0.0f};
    glm::vec3 cameraPos{0.0f};
};

// A decoration footprint that blocks walking: centre (x, z), size (x, z) and yaw in degrees.
struct NavigationObstacle {
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};
    float yawDegrees = 0.0f;
};

// What the navigation baker reads: the walkable ground rectangle and the blocking footprints.
struct NavigationData {
    glm::vec4 ground{0.0f}; // minX, minZ, maxX, maxZ
    std::vector<NavigationObstacle> obstacles;
};

// The editor-authored layout of one level, at "LevelData/<theme_directory>/<level_config_name>".
// Positions are world metres; rotations are degrees about the vertical axis.
struct LevelData {
    std::vector<std::string> normalTreePrefabNames;
    std::string bossTreePrefabName;
    std::vector<float> areaBoundZ;
    std::vector<TreeSpawnData> normalTreeSpawnDatas;
    std::vector<EnviromentSpawnData> enviromentSpawnDatas;
    std::vector<AreaData> areas;
    bool bossLevel = false;
    glm::vec2 bossPos{0.0f};
    float bossRot = 0.0f;
    glm::vec3 bossCamPos{0.0f};
    glm::vec3 bossFellerInitSpawnPos{0.0f};
    glm::vec3 bossFellerPurchaseSpawnPos{0.0f};
    glm::vec3 lightRotation{0.0f};
    glm::vec4 lightColor{1.0f};
    float lightIntensity = 1.0f;
    glm::vec2 cameraHorizontalRange{0.0f};
    // The navigation graph's name, as the level row's path_asset (the baker reads it from here).
    std::string path_asset;
    NavigationData navigation;

    // Parses the asset; nothing (with an error naming `path`) when a field has the wrong shape.
    static std::optional<LevelData> FromJson(const nlohmann::json& json, std::string_view path);
    static std::optional<LevelData> Load(const Resources& resources, std::string_view path);

    // The area each spawn entry falls in under the area-bound rule of the tree manager: the
    // running area index steps up by one after the first entry beyond the current bound.
    std::vector<int> AreaIndexOfTrees() const;
};

} // namespace tc::game
