/*
 * Checks the level table against the loaded level data and then each level for consistency within
 * itself. Run goes through the table rows and the context's levels by the same index, reports rows
 * whose existing asset gave no level, and passes the rest to Check. Check compares list sizes
 * first, then uses the level's own tree-to-area mapping to test where each tree stands and whether
 * an area was left without trees.
 */
#include "engine/framework/Resources.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/devtools/ContentCheck.h"

#include <algorithm>

// Every level asset parses, has areas with their bounds, trees in every area under the tree
// manager's area rule, valid tree template indexes and, in boss levels, its boss.
namespace {

using namespace tc::game;

class LevelAssets : public ContentCheck {
public:
    std::string_view Name() const override { return "LevelAssets"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        const auto* rows = DataManager::DRLevelDataList();
        if (!rows)
            return;
        for (size_t g = 0; g < rows->size(); ++g) {
            const auto& row = (*rows)[g];
            const std::string asset = AssetUtility::GetLevelDataAsset(row);
            // A row without a level is reported only when its file exists, which means it was
            // there but could not be read. An empty or absent asset name passes silently here.
            if (g >= context.levels.size() || !context.levels[g]) {
                if (!asset.empty() && context.resources.Exists(asset, ".json"))
                    report.Add("LevelData", row.id, "level_config_name",
                               "level asset '" + asset + "' does not parse");
                continue;
            }
            Check(*context.levels[g], asset, report);
            if (context.levels[g]->path_asset != row.path_asset)
                report.Add("LevelData", row.id, "path_asset",
                           "is '" + row.path_asset + "' but the level asset's path_asset is '" +
                               context.levels[g]->path_asset + "'");
        }
    }

private:
    static void Check(const LevelData& level, const std::string& asset, ContentReport& report) {
        const int areas = static_cast<int>(level.areas.size());
        if (areas < 1)
            report.Add(asset, "", "areas", "has no area");
        // A bound separates two neighbouring areas, so 3 areas need 2 bounds. The max keeps a
        // level without areas at 0 expected bounds instead of -1.
        if (static_cast<int>(level.areaBoundZ.size()) != std::max(0, areas - 1))
            report.Add(asset, "", "areaBoundZ",
                       "has " + std::to_string(level.areaBoundZ.size()) + " bounds for " +
                           std::to_string(areas) + " areas");
        if (level.normalTreeSpawnDatas.empty())
            report.Add(asset, "", "normalTreeSpawnDatas", "has no tree");
        if (level.normalTreePrefabNames.empty())
            report.Add(asset, "", "normalTreePrefabNames", "is empty");
        std::vector<int> perArea(static_cast<size_t>(std::max(areas, 0)), 0);
        // Runs parallel to normalTreeSpawnDatas: entry i is the area of tree i.
        auto areaOf = level.AreaIndexOfTrees();
        for (size_t i = 0; i < level.normalTreeSpawnDatas.size(); ++i) {
            const auto& tree = level.normalTreeSpawnDatas[i];
            // The index is not used for a lookup here, so a tree with a bad one still goes on to
            // the area test.
            if (tree.treePrefabIndex < 0 ||
                tree.treePrefabIndex >= static_cast<int>(level.normalTreePrefabNames.size()))
                report.Add(asset, "tree " + std::to_string(i), "treePrefabIndex",
                           std::to_string(tree.treePrefabIndex) + " names no tree template");
            // Guards the lookups in perArea and level.areas below. Check carries on when a level
            // has no areas, and every tree index at or above 0 then stops here.
            if (areaOf[i] >= areas)
                continue;
            ++perArea[static_cast<size_t>(areaOf[i])];
            // A tree stands between its own area's truck and the next area's; otherwise the bound
            // rule puts it in an area it does not belong to.
            const size_t a = static_cast<size_t>(areaOf[i]);
            // Tree positions are flat, so their y is compared with the z of the truck positions.
            float lane = level.areas[a].truckTargetPos.z;
            // The last area has no next truck, so its far side is left open with a value beyond
            // any real position.
            float next = a + 1 < level.areas.size() ? level.areas[a + 1].truckTargetPos.z : 1e9f;
            // Both ends are excluded. With trucks at z 10 and 40, a tree at 25 passes, while one
            // at 10 or at 40 is reported.
            if (tree.position.y <= lane || tree.position.y >= next)
                report.Add(asset, "tree " + std::to_string(i), "areaBoundZ",
                           "falls in area " + std::to_string(a) +
                               " but does not stand between its truck and the next");
        }
        for (int a = 0; a < areas; ++a)
            if (perArea[static_cast<size_t>(a)] == 0)
                report.Add(asset, "area " + std::to_string(a), "areaBoundZ", "no tree falls in this area");
        for (auto& env : level.enviromentSpawnDatas)
            if (env.name.empty())
                report.Add(asset, "", "enviromentSpawnDatas", "an entry has no name");
        if (level.bossLevel && level.bossTreePrefabName.empty())
            report.Add(asset, "", "bossTreePrefabName", "a boss level needs its boss");
        // Equal ends are accepted; they simply leave the camera no sideways room.
        if (level.cameraHorizontalRange.x > level.cameraHorizontalRange.y)
            report.Add(asset, "", "cameraHorizontalRange", "minimum is above maximum");
    }
};

} // namespace

TC_CONTENT_CHECK(LevelAssets, LevelAssets)
