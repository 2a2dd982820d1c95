#pragma once

#include "game/data/LevelData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tc {
class NavWorld;
class Prefab;
class Resources;
} // namespace tc

namespace tc::game {

struct DRLevelData;

// Gets the next level ready while the last one is over (its finish, the merge board, the map, the
// transition), one small step a frame so no frame of it hitches: the level's data, then its
// navigation graph, then its prefabs one by one (decoration, trees, boss, truck). The level change
// then takes what is ready and loads the rest as before; nothing of the level's set-up moves.
class LevelPreloader {
public:
    // Starts over for the level at `globalIndex` of the level table (its row) with the theme's
    // truck; whatever was prepared for another level is let go.
    void Begin(const Resources& resources, NavWorld* nav, int globalIndex, const DRLevelData& row,
               std::string truckAsset);
    bool Targets(int globalIndex) const { return m_GlobalIndex == globalIndex; }
    bool Pending() const { return m_Resources && m_Step < StepCount(); }
    // Runs the next step.
    void Step();

    // The parsed level data of this level, handed over once; nothing when it was not prepared.
    std::optional<LevelData> TakeLevelData(int globalIndex);
    // Lets go of the prepared prefabs once the level has spawned them, and forgets the level.
    void Release();

private:
    std::size_t StepCount() const { return 2 + m_PrefabPaths.size(); }

    const Resources* m_Resources = nullptr;
    NavWorld* m_Nav = nullptr;
    const DRLevelData* m_Row = nullptr;
    int m_GlobalIndex = -1;
    std::string m_TruckAsset;
    std::size_t m_Step = 0;
    std::optional<LevelData> m_Data;
    std::vector<std::string> m_PrefabPaths;
    // Held so that the level change's cache clearing keeps them parsed.
    std::vector<std::shared_ptr<const Prefab>> m_Held;
};

} // namespace tc::game
