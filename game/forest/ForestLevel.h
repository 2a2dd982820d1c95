#pragma once

namespace tc {
class SceneObject;
}

namespace tc::game {

class PlayerData;
struct DRLevelData;
struct LevelData;

// What the trees need from the level controller. The level controller implements it and
// registers itself as the scene's ForestLevel service (or hands itself to TreeManager::SetLevel).
class ForestLevel {
public:
    virtual ~ForestLevel() = default;

    // The current level asset and table row; nullptr while no level is loaded.
    virtual const LevelData* ForestLevelData() const = 0;
    virtual const DRLevelData* ForestLevelRow() const = 0;
    virtual PlayerData* ForestPlayerData() const = 0;
    // Keeps a loose log or stump until the level is torn down.
    virtual void KeepUntilLevelReset(SceneObject* prop) = 0;
    // The last normal tree has fallen.
    virtual void EnterBossStage() = 0;
    // The cleared area's truck drives off; the next area's truck drives in.
    virtual void TruckLeave(int areaIndex) = 0;
    virtual void AddNewTruck(int areaIndex) = 0;
};

} // namespace tc::game
