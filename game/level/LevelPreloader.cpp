/*
 * Spreads the loading of one level over many calls, driven by a step counter. Step 0 parses the
 * data and fills the path list, and the length of that list then decides how many steps remain.
 * Begin must come first; the resources, navigation world and row are kept as bare pointers and
 * must outlive the steps.
 */
#include "game/level/LevelPreloader.h"

#include "engine/framework/Resources.h"
#include "engine/nav/NavWorld.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRLevelData.h"
#include "game/data/DataManager.h"

#include <algorithm>

namespace tc::game {

void LevelPreloader::Begin(const Resources& resources, NavWorld* nav, int globalIndex, const DRLevelData& row,
                           std::string truckAsset) {
    Release();
    m_Resources = &resources;
    m_Nav = nav;
    m_Row = &row;
    m_GlobalIndex = globalIndex;
    m_TruckAsset = std::move(truckAsset);
}

void LevelPreloader::Step() {
    if (!Pending())
        return;
    // Counted before the work, so a step that fails is not tried again. If the data fails to load,
    // the path list stays empty and only the navigation step is left.
    const std::size_t step = m_Step++;
    if (step == 0) {
        m_Data = DataManager::LoadLevelData(*m_Resources, *m_Row);
        if (!m_Data)
            return;
        // A prefab used several times is listed, and so loaded, once.
        auto add = [this](std::string path) {
            if (std::find(m_PrefabPaths.begin(), m_PrefabPaths.end(), path) == m_PrefabPaths.end())
                m_PrefabPaths.push_back(std::move(path));
        };
        for (const auto& env : m_Data->enviromentSpawnDatas)
            add(AssetUtility::GetEnviromentAsset(env.name));
        for (const auto& name : m_Data->normalTreePrefabNames)
            add(AssetUtility::GetTreeAsset(name));
        if (m_Data->bossLevel)
            add(AssetUtility::GetBossAsset(m_Data->bossTreePrefabName));
        add(AssetUtility::GetTruckAsset(m_TruckAsset));
    } else if (step == 1) {
        if (m_Nav)
            m_Nav->Preload(*m_Resources, m_Row->path_asset);
    } else if (auto prefab = m_Resources->LoadPrefab(m_PrefabPaths[step - 2], true)) {
        m_Held.push_back(std::move(prefab));
    }
}

std::optional<LevelData> LevelPreloader::TakeLevelData(int globalIndex) {
    if (!Targets(globalIndex) || !m_Data)
        return std::nullopt;
    std::optional<LevelData> data = std::move(m_Data);
    // A moved-from optional still holds a value; the reset makes a second call return nothing.
    m_Data.reset();
    return data;
}

void LevelPreloader::Release() {
    m_Resources = nullptr;
    m_Nav = nullptr;
    m_Row = nullptr;
    m_GlobalIndex = -1;
    m_Step = 0;
    m_Data.reset();
    m_PrefabPaths.clear();
    m_Held.clear();
}

} // namespace tc::game
