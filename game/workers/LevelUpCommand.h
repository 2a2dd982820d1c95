#pragma once

#include "engine/core/BigInteger.h"
#include "game/economy/CommandStatus.h"
#include "game/economy/LevelUpType.h"

namespace tc::game {

class FellerCrowdManager;
class PlayerData;

// Buying one level of an upgrade (speed, count or capacity) with gold.
class LevelUpCommand {
public:
    LevelUpCommand(FellerCrowdManager& crowd, LevelUpType type);

    // MaxLevel when the upgrade has no further level, NotEnoughGold when the gold is short.
    CommandStatus Query() const;
    // Pays, raises the level, prices the next one and lets the crowd show it.
    void Execute();

    // The rule the query applies to a price (-1: no further level) and an amount of gold; the
    // upgrade buttons show its answer.
    static CommandStatus Check(const BigInteger& price, const BigInteger& gold);

private:
    int Level() const;
    int CostListSize() const;

    FellerCrowdManager& m_Crowd;
    PlayerData* m_Player;
    LevelUpType m_Type;
};

} // namespace tc::game
