/*
 * Turns a level's JSON asset into a LevelData and works out which area each of its trees belongs
 * to. Load fetches the JSON and hands it to FromJson, which runs one Parser over the whole object
 * and returns either a complete level or nothing. The Parser's single error string is the state
 * shared by the reads: once it is set, later field reads leave their targets alone, so Parse can
 * run straight through without testing each result. Absent fields are no error and keep the
 * defaults of LevelData.
 */
#include "game/data/LevelData.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"

#include <nlohmann/json.hpp>

namespace tc::game {

namespace {

// Reads the asset field by field; the first field of the wrong shape is kept in `error` and every
// later read does nothing.
class Parser {
public:
    // Empty means success, so a message given to Fail must not be empty.
    std::string error;

    bool Ok() const { return error.empty(); }

    // Integers pass as well as fractions. The 0 returned on failure is only a filler, since the
    // recorded error makes FromJson drop the level.
    float Number(const nlohmann::json& j, const std::string& where) {
        if (!j.is_number()) {
            Fail(where + " is not a number");
            return 0.0f;
        }
        return j.get<float>();
    }

    // An absent field leaves `out` untouched, but a present one must have exactly N elements. A
    // bad element can leave `out` partly overwritten, which does no harm because the level is then
    // discarded.
    template <int N> void Vec(const nlohmann::json& object, const char* name, glm::vec<N, float>& out) {
        auto* j = Field(object, name);
        if (!j || !Ok())
            return;
        if (!j->is_array() || j->size() != N) {
            Fail(std::string(name) + " is not an array of " + std::to_string(N) + " numbers");
            return;
        }
        for (int i = 0; i < N; ++i)
            out[i] = Number((*j)[static_cast<size_t>(i)], name);
    }

    void Float(const nlohmann::json& object, const char* name, float& out) {
        if (auto* j = Field(object, name); j && Ok())
            out = Number(*j, name);
    }

    // The check looks at how the number is stored, not at its value: 2 is accepted, while 2.0 is
    // held as a float and fails.
    void Int(const nlohmann::json& object, const char* name, int& out) {
        Scalar(object, name, out, &nlohmann::json::is_number_integer, "an integer");
    }
    void Bool(const nlohmann::json& object, const char* name, bool& out) {
        Scalar(object, name, out, &nlohmann::json::is_boolean, "a boolean");
    }
    void String(const nlohmann::json& object, const char* name, std::string& out) {
        Scalar(object, name, out, &nlohmann::json::is_string, "a string");
    }

    // The array field, or an empty array when it is absent (or after an error).
    const nlohmann::json& Array(const nlohmann::json& object, const char* name) {
        // Static because the function returns a reference, which must outlive the call; callers
        // can then loop over the result without a test.
        static const nlohmann::json empty = nlohmann::json::array();
        auto* j = Field(object, name);
        if (!j || !Ok())
            return empty;
        if (!j->is_array()) {
            Fail(std::string(name) + " is not an array");
            return empty;
        }
        return *j;
    }

    // Keeps the first message only, so the log names the original problem rather than one that
    // followed from it.
    void Fail(std::string message) {
        if (Ok())
            error = std::move(message);
    }

private:
    // The type test comes in as a pointer to a json member function and runs before get, which
    // would otherwise throw or convert silently on a mismatch.
    template <typename T>
    void Scalar(const nlohmann::json& object, const char* name, T& out,
                bool (nlohmann::json::*isType)() const noexcept, const char* typeName) {
        auto* j = Field(object, name);
        if (!j || !Ok())
            return;
        if (!(j->*isType)())
            Fail(std::string(name) + " is not " + typeName);
        else
            out = j->get<T>();
    }

    // A value that is not an object counts as having no fields. An explicit null is still found,
    // so it fails the caller's type check instead of counting as absent.
    static const nlohmann::json* Field(const nlohmann::json& object, const char* name) {
        if (!object.is_object())
            return nullptr;
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
};

// Fills `level` in a fixed order, which decides the error reported when several fields are wrong.
// Loops already running do not stop on an error; they may append default entries, and FromJson
// throws these away with the level.
void Parse(Parser& p, const nlohmann::json& json, LevelData& level) {
    if (!json.is_object()) {
        p.Fail("the asset is not a JSON object");
        return;
    }
    for (auto& name : p.Array(json, "normalTreePrefabNames")) {
        if (!name.is_string())
            p.Fail("normalTreePrefabNames holds a non-string");
        else
            level.normalTreePrefabNames.push_back(name.get<std::string>());
    }
    p.String(json, "bossTreePrefabName", level.bossTreePrefabName);
    for (auto& bound : p.Array(json, "areaBoundZ"))
        level.areaBoundZ.push_back(p.Number(bound, "areaBoundZ"));
    for (auto& entry : p.Array(json, "normalTreeSpawnDatas")) {
        TreeSpawnData tree;
        p.Vec<2>(entry, "position", tree.position);
        p.Float(entry, "rotation", tree.rotation);
        p.Int(entry, "treePrefabIndex", tree.treePrefabIndex);
        level.normalTreeSpawnDatas.push_back(tree);
    }
    for (auto& entry : p.Array(json, "enviromentSpawnDatas")) {
        EnviromentSpawnData env;
        // The key is spelled exactly as the asset has it. Correcting it on one side only would
        // raise no error and leave the decorations at the origin.
        p.Vec<3>(entry, "postion", env.postion);
        p.Float(entry, "rotation", env.rotation);
        p.String(entry, "name", env.name);
        level.enviromentSpawnDatas.push_back(std::move(env));
    }
    for (auto& entry : p.Array(json, "areas")) {
        AreaData area;
        p.Vec<3>(entry, "truckEnterPos", area.truckEnterPos);
        p.Vec<3>(entry, "truckTargetPos", area.truckTargetPos);
        p.Vec<3>(entry, "truckLeavePos", area.truckLeavePos);
        p.Vec<3>(entry, "fellerInitSpawnPos", area.fellerInitSpawnPos);
        p.Vec<3>(entry, "fellerPurchaseSpawnPos", area.fellerPurchaseSpawnPos);
        p.Vec<3>(entry, "cameraPos", area.cameraPos);
        level.areas.push_back(area);
    }
    p.Bool(json, "bossLevel", level.bossLevel);
    p.Vec<2>(json, "bossPos", level.bossPos);
    p.Float(json, "bossRot", level.bossRot);
    p.Vec<3>(json, "bossCamPos", level.bossCamPos);
    p.Vec<3>(json, "bossFellerInitSpawnPos", level.bossFellerInitSpawnPos);
    p.Vec<3>(json, "bossFellerPurchaseSpawnPos", level.bossFellerPurchaseSpawnPos);
    p.Vec<3>(json, "lightRotation", level.lightRotation);
    p.Vec<4>(json, "lightColor", level.lightColor);
    p.Float(json, "lightIntensity", level.lightIntensity);
    p.Vec<2>(json, "cameraHorizontalRange", level.cameraHorizontalRange);
    p.String(json, "path_asset", level.path_asset);
    // Optional: without this object the ground stays all zero and the obstacle list empty. The
    // lookup relies on the check above that `json` is an object.
    if (auto it = json.find("navigation"); it != json.end() && p.Ok()) {
        p.Vec<4>(*it, "ground", level.navigation.ground);
        for (auto& obstacle : p.Array(*it, "obstacles")) {
            // Each obstacle is a flat array in the order centre x, centre z, size x, size z, yaw.
            // For example, [4, 10, 2, 3, 90] is centred at (4, 10), measures 2 by 3 and is turned
            // 90 degrees.
            if (!obstacle.is_array() || obstacle.size() != 5) {
                p.Fail("navigation.obstacles holds an entry that is not 5 numbers");
                return;
            }
            NavigationObstacle o;
            o.center = {p.Number(obstacle[0], "obstacle"), p.Number(obstacle[1], "obstacle")};
            o.size = {p.Number(obstacle[2], "obstacle"), p.Number(obstacle[3], "obstacle")};
            o.yawDegrees = p.Number(obstacle[4], "obstacle");
            level.navigation.obstacles.push_back(o);
        }
    }
}

} // namespace

std::optional<LevelData> LevelData::FromJson(const nlohmann::json& json, std::string_view path) {
    Parser parser;
    LevelData level;
    Parse(parser, json, level);
    if (!parser.Ok()) {
        Log::Error("Level asset '{}' is malformed: {}.", path, parser.error);
        return std::nullopt;
    }
    return level;
}

std::optional<LevelData> LevelData::Load(const Resources& resources, std::string_view path) {
    auto json = resources.LoadJson(path);
    if (!json)
        return std::nullopt;
    return FromJson(*json, path);
}

// Depends on the order of the spawn list, and a tree beyond the bound still gets the old index,
// because the index is stored before the step. With bounds {10, 20} and trees at z 5, 12, 15, 25,
// 30 the result is 0, 0, 1, 1, 2. One tree moves the index by one at most, however many bounds it
// passes, and the highest possible index equals the number of bounds.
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
