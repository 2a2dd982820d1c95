#pragma once

#include "engine/core/BigInteger.h"

#include <cstdint>
#include <vector>

namespace tc::game {

class PlayerData;

// What the offline reward dialog asks of the theme manager and the level controller. The level
// controller registers one as the scene's service (scene.SetService<OfflineRewardFlow>).
class OfflineRewardFlow {
public:
    virtual ~OfflineRewardFlow() = default;

    virtual PlayerData* GetPlayerData() = 0;
    // The amount offered, and what the dialog tells beside it.
    virtual BigInteger OfflineReward() = 0;
    virtual std::int64_t AwaySeconds() = 0;
    virtual std::int64_t PaidSeconds() = 0;
    virtual bool Capped() = 0;
    // What each bought theme earned of the reward, by theme index.
    virtual std::vector<BigInteger> ThemeRewards() = 0;
    // Adds the collected amount to the gold.
    virtual void PayOfflineReward(const BigInteger& amount) = 0;
    // The counted pause of the level (the crowd stops until every pauser resumed).
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;
};

} // namespace tc::game
