#include "engine/framework/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Plane.h"
#include "engine/scene/Prefab.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/devtools/ContentCheck.h"
#include "game/devtools/PrefabJson.h"
#include "game/devtools/ViewCamera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The view never runs off the ground: wherever the main camera can stand in a level (each area's
// place, the boss's, and the corners of the range the player can drag it over), every point of the
// screen's border looks down onto a ground tile, never past it onto the empty clear colour.
namespace {

using namespace tc;
using namespace tc::game;

constexpr std::string_view kGroundSuffix = "_Ground";
// Camera shake and the glide's last centimetres move the view a little past its resting place.
constexpr float kMargin = 0.5f;
constexpr int kSamplesPerEdge = 8;

// The tile's footprint in its own space: the box of the model its template draws.
std::optional<Bounds> TileBounds(const Resources& resources, ModelLibrary& models, const std::string& asset) {
    auto prefab = resources.LoadPrefab(asset, true);
    if (!prefab)
        return std::nullopt;
    const std::string modelName = PrefabJson::FirstModel(prefab->Root());
    auto model = modelName.empty() ? nullptr : models.Load(modelName);
    if (!model || model->GetBounds().Empty())
        return std::nullopt;
    return model->GetBounds();
}

// Where the camera can stand, with what it is for.
struct Stand {
    glm::vec3 position;
    std::string what;
};

std::vector<Stand> Stands(const LevelData& level) {
    std::vector<Stand> stands;
    for (size_t a = 0; a < level.areas.size(); ++a)
        stands.push_back({level.areas[a].cameraPos, "area " + std::to_string(a)});
    if (level.areas.empty())
        return stands;
    if (level.bossLevel)
        stands.push_back({level.bossCamPos, "boss"});
    // The drag's clamp, as the camera follow sets it.
    const glm::vec3 last = level.bossLevel ? level.bossCamPos : level.areas.back().cameraPos;
    const float zs[] = {level.areas.front().cameraPos.z - 1.f, last.z + 1.f};
    const float xs[] = {level.cameraHorizontalRange.x,
                        std::max(level.cameraHorizontalRange.x, level.cameraHorizontalRange.y)};
    for (float z : zs)
        for (float x : xs) {
            char what[64];
            std::snprintf(what, sizeof what, "dragged to x %.1f, z %.1f", x, z);
            stands.push_back({{x, last.y, z}, what});
        }
    return stands;
}

class GroundCoverage : public ContentCheck {
public:
    std::string_view Name() const override { return "GroundCoverage"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        const auto* rows = DataManager::DRLevelDataList();
        if (!rows)
            return;
        ViewCamera camera;
        ModelLibrary models(context.resources);
        std::map<std::string, std::optional<Bounds>> tiles;

        for (size_t g = 0; g < rows->size() && g < context.levels.size(); ++g) {
            if (!context.levels[g])
                continue;
            const LevelData& level = *context.levels[g];
            std::vector<Bounds> ground;
            for (const auto& deco : level.enviromentSpawnDatas) {
                if (!deco.name.ends_with(kGroundSuffix))
                    continue;
                const std::string asset = AssetUtility::GetEnviromentAsset(deco.name);
                auto [at, fresh] = tiles.try_emplace(asset);
                if (fresh)
                    at->second = TileBounds(context.resources, models, asset);
                if (!at->second)
                    continue; // a missing tile is the asset checks' to report
                glm::mat4 place =
                    glm::translate(glm::mat4(1.f), deco.postion) *
                    glm::rotate(glm::mat4(1.f), glm::radians(deco.rotation), glm::vec3(0, 1, 0));
                ground.push_back(at->second->Transformed(place));
            }
            const std::string asset = AssetUtility::GetLevelDataAsset((*rows)[g]);
            for (const Stand& stand : Stands(level))
                Check(camera.StandAt(stand.position), stand, ground, asset, report);
        }
    }

private:
    // Ground under the point and under every point kMargin around it (tiles meet edge to edge).
    static bool Covered(const std::vector<Bounds>& ground, const glm::vec3& p) {
        const glm::vec2 offsets[] = {
            {0.f, 0.f}, {kMargin, 0.f}, {-kMargin, 0.f}, {0.f, kMargin}, {0.f, -kMargin}};
        return std::all_of(std::begin(offsets), std::end(offsets), [&](const glm::vec2& d) {
            return std::any_of(ground.begin(), ground.end(), [&](const Bounds& b) {
                return p.x + d.x >= b.min.x && p.x + d.x <= b.max.x && p.z + d.y >= b.min.z &&
                       p.z + d.y <= b.max.z;
            });
        });
    }

    static void Check(const Camera& camera, const Stand& stand, const std::vector<Bounds>& ground,
                      const std::string& asset, ContentReport& report) {
        const Plane floor(glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f));
        for (int edge = 0; edge < 4; ++edge) {
            for (int i = 0; i <= kSamplesPerEdge; ++i) {
                const float t = static_cast<float>(i) / kSamplesPerEdge;
                // Bottom, top, left and right edges.
                const glm::vec2 viewport =
                    edge < 2 ? glm::vec2(t, float(edge)) : glm::vec2(float(edge - 2), t);
                const Ray ray = camera.ViewportPointToRay(viewport);
                const auto hit = floor.Raycast(ray);
                if (hit && Covered(ground, ray.GetPoint(*hit)))
                    continue;
                char where[200];
                if (hit) {
                    const glm::vec3 p = ray.GetPoint(*hit);
                    std::snprintf(
                        where, sizeof where,
                        "the screen at viewport (%.2f, %.2f) looks past the ground tiles, at x %.1f, z %.1f",
                        viewport.x, viewport.y, p.x, p.z);
                } else {
                    std::snprintf(where, sizeof where,
                                  "the screen at viewport (%.2f, %.2f) looks above the ground", viewport.x,
                                  viewport.y);
                }
                report.Add(asset, stand.what, "enviromentSpawnDatas", where);
                return; // one finding per camera stand
            }
        }
    }
};

} // namespace

TC_CONTENT_CHECK(GroundCoverage, GroundCoverage)
