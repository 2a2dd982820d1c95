/*
 * Walks the collected asset references, keeps those that belong to bosses and loads each template.
 * CheckModels then goes through all its nodes, after which the kind or path of the asset picks one
 * further rule: the BossTree layout, something drawn, or a particle system. Faults are added to
 * the report and the run goes on, so one pass lists the problems of many assets.
 */
#include "engine/framework/Resources.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "engine/scene/Prefab.h"
#include "game/devtools/ContentCheck.h"
#include "game/devtools/PrefabJson.h"
#include "game/devtools/ReferencedAssets.h"

#include <nlohmann/json.hpp>

#include <string>

// Every boss a level names, every boss idle effect, the boss coin and the alternative burst
// exist; a boss template has a BossTree on its root whose pieces lead to children with a
// Rigidbody, whose intact model, polygon corners and custom spots resolve, with spots to hand out
// in its layout; an idle effect and the burst have a particle system; the coin draws something.
namespace {

using namespace tc;
using namespace tc::game;

// Looks at the node's own components first; with deep set it goes on through all descendants and
// stops at the first match. Missing or non-array lists count as empty.
bool HasComponent(const nlohmann::json& node, const std::string& type, bool deep) {
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (auto& component : *it)
            if (component.value("type", std::string()) == type)
                return true;
    if (deep)
        if (auto it = node.find("children"); it != node.end() && it->is_array())
            for (auto& child : *it)
                if (HasComponent(child, type, true))
                    return true;
    return false;
}

// Every renderer's model and model node exist.
void CheckModels(const ContentContext& context, ModelLibrary& models, const ReferencedAsset& asset,
                 const nlohmann::json& node, ContentReport& report) {
    for (const char* type : {"ModelRenderer", "MeshRenderer"}) {
        const nlohmann::json* renderer = PrefabJson::FindComponent(node, type);
        if (!renderer)
            continue;
        const std::string model = renderer->value("model", std::string());
        // Existence is tested before loading, so a model with no file is never passed to Load.
        // Both failures leave built null and share one message.
        auto built = context.resources.Exists("Models/" + model, ".json") ? models.Load(model) : nullptr;
        const std::string nodePath = renderer->value("node", std::string());
        if (!built)
            report.Add(asset.path, node.value("name", std::string()), type,
                       "model 'Models/" + model + "' does not exist or is malformed");
        else if (!built->Find(nodePath))
            report.Add(asset.path, node.value("name", std::string()), type,
                       "model '" + model + "' has no node '" + nodePath + "'");
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& child : *it)
            CheckModels(context, models, asset, child, report);
}

// The coin and the burst are recognised by path, whatever kind they are listed under.
bool IsBossAsset(const ReferencedAsset& asset) {
    return asset.kind == AssetKind::Boss || asset.kind == AssetKind::BossEffect ||
           asset.path == "GoldenCoin" || asset.path == "Effect/fx_bossshuqilang";
}

void CheckBoss(const ReferencedAsset& asset, const nlohmann::json& root, ContentReport& report) {
    const nlohmann::json* boss = PrefabJson::FindComponent(root, "BossTree");
    // Every later rule reads fields of this component, so without it there is nothing more to
    // check.
    if (!boss) {
        report.Add(asset.path, "", "BossTree", "has no BossTree component on its root");
        return;
    }
    // Reports each bad entry of a path list and returns the list's length. Entries that lead
    // nowhere are still counted: three parts with one dead path give one report and the result 3.
    // An absent field reads as an empty list, and an entry that is not a string as an empty path.
    auto paths = [&](const char* field) {
        const auto list = boss->value(field, nlohmann::json::array());
        for (auto& entry : list) {
            const std::string path = entry.is_string() ? entry.get<std::string>() : std::string();
            const nlohmann::json* node = PrefabJson::FindChild(root, path);
            if (!node)
                report.Add(asset.path, "", field, "path '" + path + "' leads nowhere");
            else if (std::string(field) == "parts" && !HasComponent(*node, "Rigidbody", false))
                report.Add(asset.path, path, field, "piece has no Rigidbody");
        }
        return list.is_array() ? list.size() : 0;
    };
    if (paths("parts") == 0)
        report.Add(asset.path, "", "parts", "a boss needs pieces to burst into");
    const std::string original = boss->value("originalTree", std::string());
    // Emptiness is tested apart, so an unset field is reported without asking where an empty path
    // leads.
    if (original.empty() || !PrefabJson::FindChild(root, original))
        report.Add(asset.path, "", "originalTree", "does not lead to the intact model");
    // Both lists are resolved before the mode is looked at, so a dead path is reported even in a
    // list that the chosen layout does not use.
    const std::size_t corners = paths("m_Polygon");
    const std::size_t custom = paths("m_CustomPoints");
    // Absent fields take the defaults given here: a boss that sets none of them is a circle of 50
    // spots at radius 3 and passes, while an explicit count of 0 is reported.
    switch (boss->value("m_BossSurroundMode", 0)) {
    case 0:
        if (boss->value("m_SurroundCount", 50) < 1 || boss->value("radius", 3.f) <= 0.f)
            report.Add(asset.path, "", "m_SurroundCount", "the circle layout hands out no spot");
        break;
    case 1:
        // One corner spans no edge, so it fails even with the default 50 spots; two corners with
        // that default pass.
        if (corners < 2 || boss->value("m_SurroundCount", 50) < 1)
            report.Add(asset.path, "", "m_Polygon", "the polygon layout needs two corners and spots");
        break;
    case 2:
        if (custom == 0)
            report.Add(asset.path, "", "m_CustomPoints", "the custom layout has no spot");
        break;
    default:
        report.Add(asset.path, "", "m_BossSurroundMode", "is not 0 (circle), 1 (polygon) or 2 (custom)");
    }
}

class BossPrefabs : public ContentCheck {
public:
    std::string_view Name() const override { return "BossPrefabs"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        ModelLibrary models(context.resources);
        for (auto& asset : ReferencedAssets::Collect(context)) {
            // A path ending in a slash has a folder but no asset name, so there is no template to
            // load.
            if (!IsBossAsset(asset) || asset.path.back() == '/')
                continue;
            auto prefab = ReferencedAssets::LoadTemplate(context, asset, report);
            // LoadTemplate has already reported the reason, so the asset is skipped without a
            // second message.
            if (!prefab)
                continue;
            const nlohmann::json& root = prefab->Root();
            CheckModels(context, models, asset, root, report);
            if (asset.kind == AssetKind::Boss)
                CheckBoss(asset, root, report);
            else if (asset.path == "GoldenCoin") {
                // Searched through all children, since the visible part need not sit on the root.
                if (!HasComponent(root, "ModelRenderer", true) && !HasComponent(root, "MeshRenderer", true))
                    report.Add(asset.path, "", "", "draws nothing");
            } else if (!HasComponent(root, "ParticleSystem", true)) {
                report.Add(asset.path, "", "", "effect has no ParticleSystem");
            }
        }
    }
};

} // namespace

TC_CONTENT_CHECK(BossPrefabs, BossPrefabs)
