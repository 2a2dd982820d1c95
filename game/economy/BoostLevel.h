#pragma once

#include "game/economy/BoostId.h"
#include "game/economy/UpdateSpeedType.h"

namespace tc {
class Random;
}

namespace tc::game {

class BoostButtonView;
class PlayerData;
struct DefaultConfig;

// What the timed boosts need from the rest of the game: the saved timers, the configured
// durations, the crowd's speeds and squad, the trucks' double-coin glow and the main menu's
// buttons. The level controller implements it.
class BoostLevel {
public:
    virtual ~BoostLevel() = default;

    virtual PlayerData& BoostPlayerData() = 0;
    virtual const DefaultConfig& BoostConfig() const = 0;
    // The run's random source (the offer is picked with it).
    virtual Random& BoostRandom() = 0;
    // Every regular worker's speed from the current multiplier (boost start or end).
    virtual void UpdateCrowdSpeed(UpdateSpeedType updateType) = 0;
    // Sends the squad out: the stored members, else a full squad.
    virtual void SpawnSquad() = 0;
    // Members of a full squad for the crew as it is now.
    virtual int SquadSize() const = 0;
    virtual void SetTruckDoubleCoinEffectState(bool isActive) = 0;
    // The boost's button on the main menu; nullptr while there is no main menu.
    virtual BoostButtonView* BoostButton(BoostId id) = 0;
};

} // namespace tc::game
