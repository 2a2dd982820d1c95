/*
 * Sells one level of an upgrade for gold. Query decides whether the purchase is allowed, and
 * Execute relies on that answer: it tests neither the gold nor the player pointer again. The crowd
 * holds the current price, which Execute pays, replaces with the next one and then reports through
 * OnLevelBought.
 */
#include "game/workers/LevelUpCommand.h"

#include "game/data/DataManager.h"
#include "game/save/PlayerData.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

LevelUpCommand::LevelUpCommand(FellerCrowdManager& crowd, LevelUpType type)
    : m_Crowd(crowd), m_Player(crowd.GetPlayerData()), m_Type(type) {}

CommandStatus LevelUpCommand::Check(const BigInteger& price, const BigInteger& gold) {
    // Gold >= -1 always holds: a missing level must be refused before the gold is compared.
    if (price < BigInteger(0))
        return CommandStatus::MaxLevel;
    return gold < price ? CommandStatus::NotEnoughGold : CommandStatus::Ok;
}

// Reads the player without a null test, so Query checks the pointer before calling it.
int LevelUpCommand::Level() const {
    switch (m_Type) {
    case LevelUpType::Speed:
        return m_Player->SpeedLevel();
    case LevelUpType::Count:
        return m_Player->CountLevel();
    case LevelUpType::Capacity:
        return m_Player->CapacityLevel();
    }
    return 0;
}

int LevelUpCommand::CostListSize() const {
    switch (m_Type) {
    case LevelUpType::Speed:
        return static_cast<int>(DataManager::FellerSpeedCostList().size());
    case LevelUpType::Count:
        return static_cast<int>(DataManager::FellerCountCostList().size());
    case LevelUpType::Capacity:
        return static_cast<int>(DataManager::FelerCapacityCostList().size());
    }
    return 0;
}

CommandStatus LevelUpCommand::Query() const {
    if (m_Player == nullptr)
        return CommandStatus::InvalidTarget;
    // A level is also the index of its price: with 10 entries, levels 0 to 9 can be raised and
    // level 10 is refused.
    if (Level() > CostListSize() - 1)
        return CommandStatus::MaxLevel;
    return Check(m_Crowd.CurrentCost(m_Type), m_Player->Gold());
}

void LevelUpCommand::Execute() {
    const int level = Level() + 1;
    // A reference into the crowd, not a copy. The gold must be taken before the switch overwrites
    // it, or the player would pay the price of the following level. Going from level 2 to 3 pays
    // entry 2 and leaves the price for entry 3 behind.
    BigInteger& cost = m_Crowd.CurrentCost(m_Type);
    // The price and the new level are saved together or not at all.
    auto batch = m_Player->Batch();
    m_Player->AddGold(-cost);
    switch (m_Type) {
    case LevelUpType::Speed:
        m_Player->SetSpeedLevel(level);
        cost = m_Crowd.GetSpeedCost(level);
        break;
    case LevelUpType::Count:
        m_Player->SetCountLevel(level);
        cost = m_Crowd.GetCountCost(level);
        break;
    case LevelUpType::Capacity:
        m_Player->SetCapacityLevel(level);
        cost = m_Crowd.GetCapacityCost(level);
        break;
    }
    m_Crowd.OnLevelBought(m_Type, level);
}

} // namespace tc::game
