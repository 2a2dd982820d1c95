// The upgrade side of the crowd manager: prices, caps and the three level-ups.
#include "engine/core/Log.h"
#include "engine/framework/EventBus.h"
#include "game/data/DataManager.h"
#include "game/economy/CapacityLevelChangedEventArgs.h"
#include "game/economy/CommandStatus.h"
#include "game/economy/CountLevelChangedEventArgs.h"
#include "game/economy/LevelUpType.h"
#include "game/economy/SpeedLevelChangedEventArgs.h"
#include "game/save/PlayerData.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerCrowdManager.h"
#include "game/workers/LevelUpCommand.h"

namespace tc::game {

namespace {
// Marks an upgrade with no further level. LevelUpCommand::Check turns any price below zero into
// MaxLevel, so the mark travels through the same BigInteger as a real price.
const BigInteger kNoFurtherLevel(-1);
}

bool FellerCrowdManager::EnableABTest() const {
    return m_PlayerData && m_PlayerData->EnableABTest();
}

// The player's theme row, or the first row when there is no player data. Null when the list is
// missing or the index lies outside it, so callers test the result before reading a limit from it.
const DRThemeData* FellerCrowdManager::CurrentTheme() const {
    const auto* themes = DataManager::DrThemeDataList();
    int theme = m_PlayerData ? m_PlayerData->CurrentTheme() : 0;
    if (!themes || theme < 0 || theme >= static_cast<int>(themes->size()))
        return nullptr;
    return &(*themes)[static_cast<std::size_t>(theme)];
}

// Prices the step up from `level`, so a player at level 0 pays entry 0. The two limits end
// differently: with a fixedCap of 10 in the A/B test, levels 0 to 9 have a price and 10 has none;
// with a themeLimit of 10, levels 0 to 8 have one and 9 has none.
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
    // Outside the A/B test the table price is scaled by the theme: an entry of 100 with a
    // multiplier of 3 costs 300. The A/B branch above returns the entry unscaled.
    return BigInteger(list[static_cast<std::size_t>(level)] *
                      static_cast<std::int64_t>(theme->upgrade_cost_multiplier));
}

// The limit of 0 for a missing theme changes nothing: PriceOf refuses a missing theme by itself,
// and in the A/B test it uses only the fixed cap.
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

// Names just the kind of upgrade. The rules for level and gold sit in LevelUpCommand::Query, and
// its Execute comes back to OnLevelBought here.
void FellerCrowdManager::LevelUpSpeed() {
    RunCommand(LevelUpCommand(*this, LevelUpType::Speed));
}

void FellerCrowdManager::LevelUpCount() {
    RunCommand(LevelUpCommand(*this, LevelUpType::Count));
}

void FellerCrowdManager::LevelUpCapacity() {
    RunCommand(LevelUpCommand(*this, LevelUpType::Capacity));
}

// Hands out a reference because LevelUpCommand::Execute writes the next price through it. Speed
// leaves the switch and shares the final return, so the function has a result on every path.
BigInteger& FellerCrowdManager::CurrentCost(LevelUpType type) {
    switch (type) {
    case LevelUpType::Count:
        return CurrentCountCost;
    case LevelUpType::Capacity:
        return CurrentCapacityCost;
    case LevelUpType::Speed:
        break;
    }
    return CurrentSpeedCost;
}

// Borrows the switch of the other overload, which writes nothing itself, and hands the result out
// as const again.
const BigInteger& FellerCrowdManager::CurrentCost(LevelUpType type) const {
    return const_cast<FellerCrowdManager*>(this)->CurrentCost(type);
}

// Called at the end of LevelUpCommand::Execute, when the new level is set and the next price
// stored; `newLevel` is the level after the purchase. Without an event bus the crowd still changes
// and only the announcement is skipped.
void FellerCrowdManager::OnLevelBought(LevelUpType type, int newLevel) {
    switch (type) {
    case LevelUpType::Speed:
        if (m_Events)
            m_Events->Fire(this, SpeedLevelChangedEventArgs::Create(newLevel));
        UpdateSpeed(UpdateSpeedType::LevelUp);
        break;
    case LevelUpType::Count:
        // The bought worker comes out on the next frame.
        m_CachedCount += 1;
        // A full delay makes the wait between spawns count as over; raising the count alone would
        // leave the timer where it was.
        m_ElapsedTimeSinceLastCachedSpawn = delay;
        if (m_Events)
            m_Events->Fire(this, CountLevelChangedEventArgs::Create(newLevel));
        break;
    case LevelUpType::Capacity:
        if (m_Events)
            m_Events->Fire(this, CapacityLevelChangedEventArgs::Create(newLevel));
        // The bonus is the level itself, assigned and not added: at level 4 each worker in the
        // list gets 4, whatever it had before.
        for (auto& feller : m_Fellers) {
            feller->PlayLevelUpEffect(LevelUpType::Capacity);
            feller->m_ExtraCapacity = newLevel;
        }
        break;
    }
}

} // namespace tc::game
