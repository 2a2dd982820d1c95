#pragma once

#include "game/economy/BoostLevel.h"

namespace tc::game {

class GameManager;

// The level controller as the timed boosts see it: the player data and configuration, the
// crowd's speeds and squad, the trucks' glow and the main menu's boost buttons.
class BoostLevelLink : public BoostLevel {
public:
    explicit BoostLevelLink(GameManager& game) : m_Game(game) {}

    PlayerData& BoostPlayerData() override;
    const DefaultConfig& BoostConfig() const override;
    Random& BoostRandom() override;
    void UpdateCrowdSpeed(UpdateSpeedType updateType) override;
    void SpawnSquad() override;
    int SquadSize() const override;
    void SetTruckDoubleCoinEffectState(bool isActive) override;
    BoostButtonView* BoostButton(BoostId id) override;

private:
    GameManager& m_Game;
};

} // namespace tc::game
