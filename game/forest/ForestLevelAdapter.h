#pragma once

#include "engine/scene/Handle.h"
#include "game/forest/ForestLevel.h"

namespace tc::game {

// ForestLevel over a level controller with the usual members (levelData as an optional level
// asset, CurrentConfigLevelData, PropsNeedsToBeDestory, GetPlayerData(), EnterBossStage(),
// TruckLeave(int), AddNewTruck(int)), so the controller needs no forest code of its own:
//   ForestLevelAdapter<GameManager> m_ForestLevel{*this};   m_TreeManager->SetLevel(&m_ForestLevel);
template <typename Game> class ForestLevelAdapter final : public ForestLevel {
public:
    explicit ForestLevelAdapter(Game& game) : m_Game(game) {}

    const LevelData* ForestLevelData() const override {
        return m_Game.levelData ? &*m_Game.levelData : nullptr;
    }
    const DRLevelData* ForestLevelRow() const override { return m_Game.CurrentConfigLevelData; }
    PlayerData* ForestPlayerData() const override { return m_Game.GetPlayerData(); }
    void KeepUntilLevelReset(SceneObject* prop) override { m_Game.PropsNeedsToBeDestory.emplace_back(prop); }
    void EnterBossStage() override { m_Game.EnterBossStage(); }
    void TruckLeave(int areaIndex) override { m_Game.TruckLeave(areaIndex); }
    void AddNewTruck(int areaIndex) override { m_Game.AddNewTruck(areaIndex); }

private:
    Game& m_Game;
};

} // namespace tc::game
