// The upgrade side of the crowd manager: prices, caps and the three level-ups.
#include "engine/core/Log.h"
#include "engine/framework/EventBus.h"
#include "game/data/DataManager.h"
#include "game/economy/CapacityLevelChangedEventArgs.h"
#include "game/economy/CountLevelChangedEventArgs.h"
#include "game/economy/LevelUpType.h"
#include "game/economy/SpeedLevelChangedEventArgs.h"
#include "game/save/PlayerData.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

namespace {
const BigInteger kNoFurtherLevel(-1);
}

bool FellerCrowdManager::EnableABTest() const {
    return m_PlayerData && m_PlayerData->EnableABTest();
}

const DRThemeData* FellerCrowdManager::CurrentTheme() const {
    const auto* themes = DataManager::DrThemeDataList();
    int theme = m_PlayerData ? m_PlayerData->CurrentTheme() : 0;
    if (!themes || theme < 0 || theme >= static_cast<int>(themes->size()))
        return nullptr;
    return &(*themes)[static_cast<std::size_t>(theme)];
}

BigInteger FellerCrowdManager::PriceOf(const std::vector<std::int64_t>& list, int level, int themeLimit,
                                       int fixedCap) const {
    // A level the table has no price for counts as the last one.
    if (level < 0 || level >= static_cast<int>(list.size()))
        return kNoFurtherLevel;
    if (EnableABTest())
        return level < fixedCap ? BigInteger(list[static_cast<std::size_t>(level)]) : kNoFurtherLevel;
    const DRThemeData* theme = CurrentTheme();
    if (!theme || level >= themeLimit - 1)
        return kNoFurtherLevel;
    return BigInteger(list[static_cast<std::size_t>(level)] *
                      static_cast<std::int64_t>(theme->upgrade_cost_multiplier));
}

BigInteger FellerCrowdManager::GetSpeedCost(int level) const {
    const DRThemeData* theme = CurrentTheme();
    return PriceOf(DataManager::FellerSpeedCostList(), level, theme ? theme->max_speed_level : 0,
                   kSpeedLevelCap);
}

BigInteger FellerCrowdManager::GetCountCost(int level) const {
    const DRThemeData* theme = CurrentTheme();
    return PriceOf(DataManager::FellerCountCostList(), level, theme ? theme->max_count_level : 0,
                   kCountLevelCap);
}

BigInteger FellerCrowdManager::GetCapacityCost(int level) const {
    const DRThemeData* theme = CurrentTheme();
    return PriceOf(DataManager::FelerCapacityCostList(), level, theme ? theme->max_capacity_level : 0,
                   kCapacityLevelCap);
}

// Every level-up checks first and changes after, so a refused purchase leaves everything as it was.
// A price of -1 (no further level) is refused as well: gold ≥ -1 always holds and would otherwise
// pay the player one gold for a level that does not exist.
void FellerCrowdManager::LevelUpSpeed() {
    if (!m_PlayerData)
        return;
    int level = m_PlayerData->SpeedLevel();
    if (level > static_cast<int>(DataManager::FellerSpeedCostList().size()) - 1)
        return;
    if (CurrentSpeedCost < BigInteger(0) || m_PlayerData->Gold() < CurrentSpeedCost)
        return;
    auto batch = m_PlayerData->Batch();
    m_PlayerData->AddGold(-CurrentSpeedCost);
    m_PlayerData->SetSpeedLevel(level + 1);
    CurrentSpeedCost = GetSpeedCost(level + 1);
    if (m_Events)
        m_Events->Fire(this, SpeedLevelChangedEventArgs::Create(level + 1));
    UpdateSpeed(UpdateSpeedType::LevelUp);
}

void FellerCrowdManager::LevelUpCount() {
    if (!m_PlayerData)
        return;
    int level = m_PlayerData->CountLevel();
    if (level > static_cast<int>(DataManager::FellerCountCostList().size()) - 1)
        return;
    if (CurrentCountCost < BigInteger(0) || m_PlayerData->Gold() < CurrentCountCost)
        return;
    auto batch = m_PlayerData->Batch();
    m_PlayerData->AddGold(-CurrentCountCost);
    // The bought worker comes out on the next frame.
    m_CachedCount += 1;
    m_ElapsedTimeSinceLastCachedSpawn = delay;
    m_PlayerData->SetCountLevel(level + 1);
    CurrentCountCost = GetCountCost(level + 1);
    if (m_Events)
        m_Events->Fire(this, CountLevelChangedEventArgs::Create(level + 1));
}

void FellerCrowdManager::LevelUpCapacity() {
    if (!m_PlayerData)
        return;
    int level = m_PlayerData->CapacityLevel();
    if (level > static_cast<int>(DataManager::FelerCapacityCostList().size()) - 1)
        return;
    if (CurrentCapacityCost < BigInteger(0) || m_PlayerData->Gold() < CurrentCapacityCost)
        return;
    auto batch = m_PlayerData->Batch();
    m_PlayerData->AddGold(-CurrentCapacityCost);
    m_PlayerData->SetCapacityLevel(level + 1);
    CurrentCapacityCost = GetCapacityCost(level + 1);
    if (m_Events)
        m_Events->Fire(this, CapacityLevelChangedEventArgs::Create(level + 1));
    for (auto& feller : m_Fellers) {
        feller->PlayLevelUpEffect(LevelUpType::Capacity);
        feller->m_ExtraCapacity = level + 1;
    }
}

} // namespace tc::game
