/*
 * Gathers what the content checks read: price lists, tables, the default configuration and the
 * level assets. The data manager is shared static state, so the order of the loads matters.
 */
#include "game/devtools/ContentContext.h"

#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"

#include <nlohmann/json.hpp>

namespace tc::game {

ContentContext ContentContext::Load(const Resources& resources) {
    ContentContext context{resources, TableSource::FromResources(resources)};
    // The table checks read the files again and report their warnings with the table's name.
    LogCapture quiet;
    DataManager::LoadPropertyCostData(context.tables, true);
    // The A/B lists are copied out before LoadData() runs with the flag off, so the context keeps
    // them whatever the manager holds afterwards.
    context.abCountCosts = DataManager::FellerCountCostList();
    context.abSpeedCosts = DataManager::FellerSpeedCostList();
    context.abCapacityCosts = DataManager::FelerCapacityCostList();
    context.tablesLoaded = DataManager::LoadData(context.tables, false);
    if (auto json = resources.LoadJson(DefaultConfig::AssetPath, true))
        context.defaultConfig = DefaultConfig::FromJson(*json);
    if (const auto* rows = DataManager::DRLevelDataList()) {
        for (auto& row : *rows) {
            auto path = AssetUtility::GetLevelDataAsset(row);
            // A level that has no path or file still gets an empty entry, so levels[i] stays
            // matched to row i: if only the second file is absent, levels[1] is empty and
            // levels[2] is still the third row.
            context.levels.push_back(path.empty() || !resources.Exists(path, ".json")
                                         ? std::nullopt
                                         : LevelData::Load(resources, path));
        }
    }
    return context;
}

} // namespace tc::game
