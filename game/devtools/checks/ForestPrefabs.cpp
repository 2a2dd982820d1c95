/*
 * Picks the forest's assets out of the collected references, loads each template and checks it in
 * two stages. CheckTemplate walks every node once, testing models and noting whether anything
 * draws or emits particles, and then applies the rule for the asset's kind. Trees go on to
 * CheckTree, which follows the paths stored in the Tree component. Faults only add to the report,
 * so the assets after a broken one are still checked.
 */
#include "engine/framework/Resources.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "engine/scene/Prefab.h"
#include "game/devtools/ContentCheck.h"
#include "game/devtools/PrefabJson.h"
#include "game/devtools/ReferencedAssets.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

// Every tree, log, decoration and world effect the content names exists, and every template
// holds together: its models and model nodes exist; a tree names at least a trunk and a stump,
// each piece path leads to a child with a Rigidbody, its intact model, container and clip player
// paths resolve, its clips exist and a video tree has its pop-up clip; an effect has a particle
// system; a log or decoration draws something.
namespace {

using namespace tc;
using namespace tc::game;

constexpr const char* kVideoTreeClip = "anim_TreePopUp";
// Compared with the m_Id stored in the tree's own template, not with the row that refers to it.
constexpr int kVideoTreeRowId = 900;

// Tree, log and decoration kinds all belong here; an effect qualifies by a referrer that begins
// with "Entity" or by one of two fixed paths. As the collected list keeps only the first reference
// to a path, that first referrer decides.
bool IsForestAsset(const ReferencedAsset& asset) {
    switch (asset.kind) {
    case AssetKind::Tree:
    case AssetKind::Wood:
    case AssetKind::Enviroment:
        return true;
    case AssetKind::Effect:
        // The world effects of the effect table and the chop effects; other effects belong to
        // the features that show them.
        return asset.referencedBy.rfind("Entity", 0) == 0 || asset.path == "Effect/fx_shuye" ||
               asset.path == "Effect/fx_kanshuwuqi";
    default:
        return false;
    }
}

class ForestPrefabs : public ContentCheck {
public:
    std::string_view Name() const override { return "ForestPrefabs"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        ModelLibrary models(context.resources);
        for (auto& asset : ReferencedAssets::Collect(context)) {
            // The video tree's row names no log.
            if (!IsForestAsset(asset) || asset.path.back() == '/')
                continue;
            auto prefab = ReferencedAssets::LoadTemplate(context, asset, report);
            // The cause is already in the report by now.
            if (!prefab)
                continue;
            CheckTemplate(context, models, asset, prefab->Root(), report);
        }
    }

private:
    static void CheckTemplate(const ContentContext& context, ModelLibrary& models,
                              const ReferencedAsset& asset, const nlohmann::json& root,
                              ContentReport& report) {
        // Both flags gather over the whole hierarchy and are judged only after the walk, so a
        // renderer or particle system on any child is enough.
        bool draws = false;
        bool particles = false;
        PrefabJson::Walk(root, [&](const nlohmann::json& node) {
            const std::string name = node.value("name", std::string());
            if (PrefabJson::FindComponent(node, "ParticleSystem"))
                particles = true;
            for (const char* type : {"ModelRenderer", "MeshRenderer"}) {
                const nlohmann::json* renderer = PrefabJson::FindComponent(node, type);
                if (!renderer)
                    continue;
                // Set before the model is checked, so a log with a broken model is reported for
                // the model and not also for drawing nothing.
                draws = true;
                const std::string model = renderer->value("model", std::string());
                if (!context.resources.Exists("Models/" + model, ".json")) {
                    report.Add(asset.path, name, type, "model 'Models/" + model + "' does not exist");
                    // Moves on to the other renderer type of the same node; the walk itself
                    // continues.
                    continue;
                }
                // The file is known to exist here, so a null result can be reported as malformed
                // rather than missing.
                auto built = models.Load(model);
                const std::string nodePath = renderer->value("node", std::string());
                if (!built)
                    report.Add(asset.path, name, type, "model '" + model + "' is malformed");
                else if (!built->Find(nodePath))
                    report.Add(asset.path, name, type,
                               "model '" + model + "' has no node '" + nodePath + "'");
            }
        });
        if (asset.kind == AssetKind::Effect && !particles)
            report.Add(asset.path, "", "", "effect has no ParticleSystem");
        if ((asset.kind == AssetKind::Wood || asset.kind == AssetKind::Enviroment) && !draws)
            report.Add(asset.path, "", "", "draws nothing");
        if (asset.kind == AssetKind::Tree)
            CheckTree(context, asset, root, report);
    }

    static void CheckTree(const ContentContext& context, const ReferencedAsset& asset,
                          const nlohmann::json& root, ContentReport& report) {
        const nlohmann::json* tree = PrefabJson::FindComponent(root, "Tree");
        if (!tree) {
            report.Add(asset.path, "", "Tree", "has no Tree component on its root");
            return;
        }
        // Reports a dead path itself and returns null, so callers only need to skip their further
        // tests on null.
        auto resolves = [&](const char* field, const std::string& path) -> const nlohmann::json* {
            const nlohmann::json* node = PrefabJson::FindChild(root, path);
            if (!node)
                report.Add(asset.path, "", field, "path '" + path + "' leads nowhere");
            return node;
        };
        const auto parts = tree->value("parts", nlohmann::json::array());
        // The length is tested first, and a list that is too short is not examined further: a
        // single part gives this one message even if its path is dead too.
        if (!parts.is_array() || parts.size() < 2)
            report.Add(asset.path, "", "parts", "needs at least a trunk and a stump");
        else
            for (auto& part : parts) {
                const std::string path = part.is_string() ? part.get<std::string>() : std::string();
                const nlohmann::json* node = resolves("parts", path);
                // A null node has been reported by resolves, so only pieces that were found are
                // tested for a body.
                if (node && !PrefabJson::FindComponent(*node, "Rigidbody"))
                    report.Add(asset.path, path, "parts", "piece has no Rigidbody");
            }
        // An unset field and a path that leads nowhere get different messages.
        for (const char* field : {"originalTree", "m_Container"})
            if (!tree->value(field, std::string()).empty())
                resolves(field, tree->value(field, std::string()));
            else
                report.Add(asset.path, "", field, "is not set");

        const nlohmann::json* animated = resolves("m_Animation", tree->value("m_Animation", std::string()));
        // Stays null in two cases: the path led nowhere, which resolves has reported, or the child
        // has no ClipPlayer, which is reported next.
        const nlohmann::json* player =
            animated ? PrefabJson::FindComponent(*animated, "ClipPlayer") : nullptr;
        if (animated && !player) {
            report.Add(asset.path, "", "m_Animation", "has no ClipPlayer");
            return;
        }
        if (!player)
            return;
        std::vector<std::string> names;
        for (auto& clip : player->value("clips", nlohmann::json::array())) {
            const std::string path = clip.is_string() ? clip.get<std::string>() : std::string();
            if (!context.resources.Exists(path, ".json"))
                report.Add(asset.path, "", "m_Animation", "clip '" + path + "' does not exist");
            // Keeps the part after the last slash: "a/b/hit" becomes "hit". Without a slash rfind
            // gives npos, and npos + 1 wraps to 0, so the whole path is kept. A clip whose file is
            // missing is added too, which avoids a second report that the player lacks it.
            names.push_back(path.substr(path.rfind('/') + 1));
        }
        auto has = [&](const std::string& name) {
            for (auto& n : names)
                if (n == name)
                    return true;
            return false;
        };
        // Without a defaultClip the first listed clip serves as the hit clip; with no clips
        // either, the name is empty and is reported. A defaultClip is compared with the shortened
        // names, so it must be written without its folder.
        const std::string hit = player->value("defaultClip", names.empty() ? std::string() : names.front());
        if (hit.empty() || !has(hit))
            report.Add(asset.path, "", "m_Animation", "has no hit clip");
        // A template without m_Id reads as 0 and is treated as an ordinary tree.
        if (tree->value("m_Id", 0) == kVideoTreeRowId && !has(kVideoTreeClip))
            report.Add(asset.path, "", "m_Animation",
                       std::string("video tree has no clip ") + kVideoTreeClip);
    }
};

} // namespace

TC_CONTENT_CHECK(ForestPrefabs, ForestPrefabs)
