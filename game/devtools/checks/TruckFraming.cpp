/*
 * Projects the loaded truck of each area onto the screen and reports areas where it leaves the
 * rectangle kept free of the HUD. LoadedTruckBounds builds a box from the truck's prefab and
 * model, in the truck's own space and raised by its cargo. Run keeps that box for each truck
 * asset, walks the themes, their levels and the areas, and moves the box to the area's loading
 * place. Check then projects its corners through a camera standing at the area's camera position.
 * What cannot be loaded is skipped without a finding.
 */
#include "engine/framework/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "engine/scene/Prefab.h"
#include "game/camera/CameraView.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/devtools/ContentCheck.h"
#include "game/devtools/PrefabJson.h"
#include "game/devtools/ViewCamera.h"
#include "game/trucks/Truck.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <string>

// The money is made where the player sees it: at every area of every level, the theme's truck
// waiting at its loading place, with a full load on its bed, lies inside the part of the screen the
// HUD leaves free when the camera stands at the area's camera position.
namespace {

using namespace tc;
using namespace tc::game;

// The truck's box in its own space, its bed raised by a full load of logs.
std::optional<Bounds> LoadedTruckBounds(const Resources& resources, ModelLibrary& models,
                                        const std::string& truckAsset) {
    auto prefab = resources.LoadPrefab(truckAsset, true);
    if (!prefab)
        return std::nullopt;
    // Stays in force when the prefab has no Truck component or the component sets no
    // m_MaxLayerCount.
    int layers = 4;
    const nlohmann::json& root = prefab->Root();
    for (auto& component : root.value("components", nlohmann::json::array()))
        if (component.value("type", "") == "Truck")
            layers = component.value("m_MaxLayerCount", layers);
    const std::string modelName = PrefabJson::FirstModel(root);
    auto model = modelName.empty() ? nullptr : models.Load(modelName);
    // A missing model and an empty box both end here, because a box without extent would say
    // nothing about the framing.
    if (!model || model->GetBounds().Empty())
        return std::nullopt;
    Bounds bounds = model->GetBounds();
    // Only the top moves: the load is taken as layers stacked on the highest point of the model,
    // so 4 layers add four times the distance between two of them.
    bounds.max.y += static_cast<float>(layers) * Truck::DistanceBetweenWood;
    return bounds;
}

class TruckFraming : public ContentCheck {
public:
    std::string_view Name() const override { return "TruckFraming"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        const auto* levels = DataManager::DRLevelDataList();
        const auto* themes = DataManager::DrThemeDataList();
        if (!levels || !themes)
            return;
        ViewCamera camera;
        ModelLibrary models(context.resources);
        // Holds failed trucks too, as an empty optional, so themes that share a truck load its
        // prefab at most once whether or not it works.
        std::map<std::string, std::optional<Bounds>> truckBounds;

        for (const auto& theme : *themes) {
            const std::string truckAsset = AssetUtility::GetTruckAsset(theme.truck_asset_name);
            // try_emplace inserts an empty entry only if the asset is new, and fresh says whether
            // it did; the box is worked out only then.
            auto [at, fresh] = truckBounds.try_emplace(truckAsset);
            if (fresh)
                at->second = LoadedTruckBounds(context.resources, models, truckAsset);
            if (!at->second)
                continue; // a missing truck is the asset checks' to report
            for (int g = theme.level_start_index; g <= theme.level_end_index; ++g) {
                // The index must be valid in both the level table and the loaded assets, since the
                // first names the finding and the second supplies the areas. A wrong theme range
                // is thereby skipped and not reported.
                if (g < 0 || static_cast<size_t>(g) >= levels->size() ||
                    g >= static_cast<int>(context.levels.size()) || !context.levels[g])
                    continue;
                const LevelData& level = *context.levels[g];
                for (size_t a = 0; a < level.areas.size(); ++a) {
                    const auto& area = level.areas[a];
                    // Trucks wait facing -x, the way they leave.
                    glm::mat4 place = glm::translate(glm::mat4(1.f), area.truckTargetPos) *
                                      glm::rotate(glm::mat4(1.f), glm::radians(-90.f), glm::vec3(0, 1, 0));
                    // The matrix turns the box about its own origin before moving it to the
                    // target. Turning by -90 degrees about y takes the model's +z direction to -x;
                    // in the other order the turn would swing the target position itself around
                    // the world origin.
                    Check(camera.StandAt(area.cameraPos), at->second->Transformed(place),
                          AssetUtility::GetLevelDataAsset((*levels)[static_cast<size_t>(g)]), a, report);
                }
            }
        }
    }

private:
    static void Check(const Camera& camera, const Bounds& truck, const std::string& asset, size_t area,
                      ContentReport& report) {
        // x and y are one corner of the free rectangle, z and w its width and height, hence the
        // sums in the tests below.
        const glm::vec4 clear = CameraView::ClearScreenRect;
        // Starts inside out, with lo above and hi below any expected coordinate, so the first
        // corner sets both.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose max or min for x, y and z. Corner 5 is binary 101
            // and takes max.x, min.y and max.z. All eight are needed, because which of them lies
            // outermost on the screen depends on the view.
            glm::vec3 p{corner & 1 ? truck.max.x : truck.min.x, corner & 2 ? truck.max.y : truck.min.y,
                        corner & 4 ? truck.max.z : truck.min.z};
            glm::vec3 screen = camera.WorldToScreenPoint(p);
            lo = glm::min(lo, glm::vec2(screen));
            hi = glm::max(hi, glm::vec2(screen));
        }
        if (lo.x >= clear.x && lo.y >= clear.y && hi.x <= clear.x + clear.z && hi.y <= clear.y + clear.w)
            return;
        // snprintf cuts off text that would not fit, so the buffer cannot overflow.
        char where[160];
        std::snprintf(where, sizeof where, "shows the loaded truck at screen x %.0f..%.0f, y %.0f..%.0f",
                      lo.x, hi.x, lo.y, hi.y);
        report.Add(asset, "area " + std::to_string(area), "cameraPos",
                   std::string(where) + "; the free screen is x " + std::to_string(int(clear.x)) + ".." +
                       std::to_string(int(clear.x + clear.z)) + ", y " + std::to_string(int(clear.y)) + ".." +
                       std::to_string(int(clear.y + clear.w)));
    }
};

} // namespace

TC_CONTENT_CHECK(TruckFraming, TruckFraming)
