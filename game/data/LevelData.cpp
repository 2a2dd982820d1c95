#include "game/data/LevelData.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"

#include <nlohmann/json.hpp>

namespace tc::game {

namespace {

// Thrown inside the parser only; FromJson turns it into a log line and an empty result.
struct ShapeError {
    std::string what;
};

float Number(const nlohmann::json& j, const std::string& where) {
    if (!j.is_number())
        throw ShapeError{where + " is not a number"};
    return j.get<float>();
}

template <int N> glm::vec<N, float> Vec(const nlohmann::json& j, const std::string& where) {
    if (!j.is_array() || j.size() != N)
        throw ShapeError{where + " is not an array of " + std::to_string(N) + " numbers"};
    glm::vec<N, float> v{};
    for (int i = 0; i < N; ++i)
        v[i] = Number(j[static_cast<size_t>(i)], where);
    return v;
}

const nlohmann::json* Field(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

template <int N> void ReadVec(const nlohmann::json& object, const char* name, glm::vec<N, float>& out) {
    if (auto* j = Field(object, name))
        out = Vec<N>(*j, name);
}

void ReadFloat(const nlohmann::json& object, const char* name, float& out) {
    if (auto* j = Field(object, name))
        out = Number(*j, name);
}

const nlohmann::json& ArrayField(const nlohmann::json& object, const char* name) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto* j = Field(object, name);
    if (!j)
        return empty;
    if (!j->is_array())
        throw ShapeError{std::string(name) + " is not an array"};
    return *j;
}

LevelData Parse(const nlohmann::json& json) {
    if (!json.is_object())
        throw ShapeError{"the asset is not a JSON object"};
    LevelData level;
    for (auto& name : ArrayField(json, "normalTreePrefabNames")) {
        if (!name.is_string())
            throw ShapeError{"normalTreePrefabNames holds a non-string"};
        level.normalTreePrefabNames.push_back(name.get<std::string>());
    }
    if (auto* j = Field(json, "bossTreePrefabName"); j && j->is_string())
        level.bossTreePrefabName = j->get<std::string>();
    for (auto& bound : ArrayField(json, "areaBoundZ"))
        level.areaBoundZ.push_back(Number(bound, "areaBoundZ"));
    for (auto& entry : ArrayField(json, "normalTreeSpawnDatas")) {
        TreeSpawnData tree;
        ReadVec<2>(entry, "position", tree.position);
        ReadFloat(entry, "rotation", tree.rotation);
        if (auto* j = Field(entry, "treePrefabIndex")) {
            if (!j->is_number_integer())
                throw ShapeError{"treePrefabIndex is not an integer"};
            tree.treePrefabIndex = j->get<int>();
        }
        level.normalTreeSpawnDatas.push_back(tree);
    }
    for (auto& entry : ArrayField(json, "enviromentSpawnDatas")) {
        EnviromentSpawnData env;
        ReadVec<3>(entry, "postion", env.postion);
        ReadFloat(entry, "rotation", env.rotation);
        if (auto* j = Field(entry, "name"); j && j->is_string())
            env.name = j->get<std::string>();
        level.enviromentSpawnDatas.push_back(std::move(env));
    }
    for (auto& entry : ArrayField(json, "areas")) {
        AreaData area;
        ReadVec<3>(entry, "truckEnterPos", area.truckEnterPos);
        ReadVec<3>(entry, "truckTargetPos", area.truckTargetPos);
        ReadVec<3>(entry, "truckLeavePos", area.truckLeavePos);
        ReadVec<3>(entry, "fellerInitSpawnPos", area.fellerInitSpawnPos);
        ReadVec<3>(entry, "fellerPurchaseSpawnPos", area.fellerPurchaseSpawnPos);
        ReadVec<3>(entry, "cameraPos", area.cameraPos);
        level.areas.push_back(area);
    }
    if (auto* j = Field(json, "bossLevel")) {
        if (!j->is_boolean())
            throw ShapeError{"bossLevel is not a boolean"};
        level.bossLevel = j->get<bool>();
    }
    ReadVec<2>(json, "bossPos", level.bossPos);
    ReadFloat(json, "bossRot", level.bossRot);
    ReadVec<3>(json, "bossCamPos", level.bossCamPos);
    ReadVec<3>(json, "bossFellerInitSpawnPos", level.bossFellerInitSpawnPos);
    ReadVec<3>(json, "bossFellerPurchaseSpawnPos", level.bossFellerPurchaseSpawnPos);
    ReadVec<3>(json, "lightRotation", level.lightRotation);
    ReadVec<4>(json, "lightColor", level.lightColor);
    ReadFloat(json, "lightIntensity", level.lightIntensity);
    ReadVec<2>(json, "cameraHorizontalRange", level.cameraHorizontalRange);
    if (auto* nav = Field(json, "navigation")) {
        ReadVec<4>(*nav, "ground", level.navigation.ground);
        for (auto& obstacle : ArrayField(*nav, "obstacles")) {
            if (!obstacle.is_array() || obstacle.size() != 5)
                throw ShapeError{"navigation.obstacles holds an entry that is not 5 numbers"};
            NavigationObstacle o;
            o.center = {Number(obstacle[0], "obstacle"), Number(obstacle[1], "obstacle")};
            o.size = {Number(obstacle[2], "obstacle"), Number(obstacle[3], "obstacle")};
            o.yawDegrees = Number(obstacle[4], "obstacle");
            level.navigation.obstacles.push_back(o);
        }
    }
    return level;
}

} // namespace

std::optional<LevelData> LevelData::FromJson(const nlohmann::json& json, std::string_view path) {
    try {
        return Parse(json);
    } catch (const ShapeError& e) {
        Log::Error("Level asset '{}' is malformed: {}.", path, e.what);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Level asset '{}' is malformed: {}.", path, e.what());
    }
    return std::nullopt;
}

std::optional<LevelData> LevelData::Load(const Resources& resources, std::string_view path) {
    auto json = resources.LoadJson(path);
    if (!json)
        return std::nullopt;
    return FromJson(*json, path);
}

std::vector<int> LevelData::AreaIndexOfTrees() const {
    std::vector<int> result;
    result.reserve(normalTreeSpawnDatas.size());
    const int bounds = static_cast<int>(areaBoundZ.size());
    int c = 0;
    for (auto& tree : normalTreeSpawnDatas) {
        result.push_back(c);
        if (bounds > 0 && c < bounds && tree.position.y > areaBoundZ[static_cast<size_t>(c)])
            ++c;
    }
    return result;
}

} // namespace tc::game
