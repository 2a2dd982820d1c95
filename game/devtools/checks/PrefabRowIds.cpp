/*
 * Checks the row ids stored inside Tree and Boss templates. Run goes through the referenced
 * assets, keeps the templates of those two kinds that exist, and has FindIds gather the m_Id
 * values from the prefab's node tree. Each id is then looked up in the table that belongs to the
 * kind. A template that fails to load, one without an id and an id without a row each become a
 * finding.
 */
#include "engine/framework/Resources.h"
#include "engine/scene/Prefab.h"
#include "game/data/DataManager.h"
#include "game/devtools/ContentCheck.h"
#include "game/devtools/ReferencedAssets.h"

// Tree and boss templates name their table row by the m_Id of their Tree or BossTree component:
// every template that exists must name a row that exists. (Whether every referenced template
// exists is the asset existence check of its kind.)
namespace {

using namespace tc::game;

// Depth first: a node's own components come before its children, and matches are appended, so the
// caller passes in an empty list. An m_Id that is not an integer is passed over, so a template
// whose only m_Id is the string "12" is reported as having none.
void FindIds(const nlohmann::json& node, const char* type, std::vector<int>& ids) {
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (auto& component : *it)
            if (component.value("type", std::string()) == type && component.contains("m_Id") &&
                component["m_Id"].is_number_integer())
                ids.push_back(component["m_Id"].get<int>());
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& child : *it)
            FindIds(child, type, ids);
}

class PrefabRowIds : public ContentCheck {
public:
    std::string_view Name() const override { return "PrefabRowIds"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        for (auto& asset : ReferencedAssets::Collect(context)) {
            const bool tree = asset.kind == AssetKind::Tree;
            if (!tree && asset.kind != AssetKind::Boss)
                continue;
            if (!context.resources.Exists(asset.path, ".json"))
                continue;
            auto prefab = context.resources.LoadPrefab(asset.path, true);
            if (!prefab) {
                report.Add(asset.path, "", "", "template does not parse");
                continue;
            }
            std::vector<int> ids;
            FindIds(prefab->Root(), tree ? "Tree" : "BossTree", ids);
            if (ids.empty())
                report.Add(asset.path, "", "m_Id",
                           std::string("has no ") + (tree ? "Tree" : "BossTree") + " component with an m_Id");
            for (int id : ids) {
                // A table that is not loaded counts as lacking the id: the null test comes before
                // Contains, so the result is a finding and not a null dereference.
                bool found = tree
                                 ? DataManager::DRTreeDic() && DataManager::DRTreeDic()->Contains(id)
                                 : DataManager::DRBossTreeDic() && DataManager::DRBossTreeDic()->Contains(id);
                if (!found)
                    report.Add(asset.path, "", "m_Id",
                               std::to_string(id) + " has no " + (tree ? "Tree" : "BossTree") + " row");
            }
        }
    }
};

} // namespace

TC_CONTENT_CHECK(PrefabRowIds, PrefabRowIds)
