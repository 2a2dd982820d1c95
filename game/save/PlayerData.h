#pragma once

#include "engine/core/BigInteger.h"
#include "engine/framework/EventBus.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/save/StatsRecorder.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tc::game {

// The player's saved progress. Every setter writes its key to the preference store at once,
// or with the rest of its game step when a Batch is open; the merge slot prices are the one
// exception (SaveMergeSlotPrice). Keys are never deleted.
// Main thread only.
class PlayerData {
public:
    // enableABTest picks shared upgrade levels (on) or per-theme ones (off) for this run.
    PlayerData(PreferenceStore& prefs, EventBus& events, bool enableABTest);

    // Loads everything (LoadData).
    void Init();
    // A game step that changes several values saves them in one commit, or none of them:
    //   auto batch = player.Batch();
    [[nodiscard]] PreferenceBatch Batch() { return PreferenceBatch(m_Prefs); }
    void LoadData();
    bool EnableABTest() const { return m_EnableABTest; }

    // Money. The gold and diamond setters fire their changed event (no sender, new amount)
    // before the write; wood fires nothing.
    const BigInteger& Gold() const { return m_Gold; }
    void SetGold(const BigInteger& value);
    const BigInteger& Diamond() const { return m_Diamond; }
    void SetDiamond(const BigInteger& value);
    const BigInteger& WoodAmount() const { return m_WoodAmount; }
    void SetWoodAmount(const BigInteger& value);
    const BigInteger& PendingWoodAmount() const { return m_PendingWoodAmount; }
    void SetPendingWoodAmount(const BigInteger& value);
    // Negative amounts spend; nothing keeps a value from going below zero.
    // Gains also count in the statistics, in the same commit.
    void AddGold(std::int64_t amount) { AddGold(BigInteger(amount)); }
    void AddGold(const BigInteger& amount);
    void AddDiamond(const BigInteger& amount);
    void AddWood(const BigInteger& amount) { SetWoodAmount(m_WoodAmount + amount); }
    // Wood is earned when a level pays it (pending); collecting it on the craft screen moves it.
    void AddPendingWood(const BigInteger& amount);
    // The statistics of this save.
    StatsRecorder Stats() { return StatsRecorder(m_Prefs); }
    bool CanAffordGold(std::int64_t amount) const { return m_Gold >= BigInteger(amount); }
    bool CanAffordGold(const BigInteger& amount) const { return m_Gold >= amount; }
    bool CanAffordDiamond(const BigInteger& amount) const { return m_Diamond >= amount; }

    // Element CurrentTheme of a per-theme array; a write stores the whole array.
    int CurrentThemeLevel() const;
    void SetCurrentThemeLevel(int value);
    int CurrentThemeProgress() const;
    void SetCurrentThemeProgress(int value);
    int CurrentAreaIndex() const;
    void SetCurrentAreaIndex(int value);
    bool IsBossStageState() const;
    void SetIsBossStageState(bool value);
    int NormalTreeProgress() const;
    void SetNormalTreeProgress(int value);
    int CurrentSpeedLevel() const;
    void SetCurrentSpeedLevel(int value);
    int CurrentCountLevel() const;
    void SetCurrentCountLevel(int value);
    int CurrentCapacityLevel() const;
    void SetCurrentCapacityLevel(int value);

    // Upgrade levels: shared ("...LevelNew") with the A/B test on, per theme with it off.
    int SpeedLevel() const;
    void SetSpeedLevel(int value);
    int CountLevel() const;
    void SetCountLevel(int value);
    int CapacityLevel() const;
    void SetCapacityLevel(int value);

    // Plain values with write-through.
    int CurrentTheme() const { return m_CurrentTheme; }
    void SetCurrentTheme(int value);
    int CurrentSkin() const { return m_CurrentSkin; }
    void SetCurrentSkin(int value);
    int MaxUnlockedSkinLevel() const { return m_MaxUnlockedSkinLevel; }
    void SetMaxUnlockedSkinLevel(int value);
    int MaxUnlockedTheme() const { return m_MaxUnlockedTheme; }
    void SetMaxUnlockedTheme(int value);
    bool HasCachedBossReward() const { return m_HasCachedBossReward; }
    void SetHasCachedBossReward(bool value);
    bool HasCachedGameFinishReward() const { return m_HasCachedGameFinishReward; }
    void SetHasCachedGameFinishReward(bool value);
    int MergeSlotLayoutConfigIndex() const { return m_MergeSlotLayoutConfigIndex; }
    void SetMergeSlotLayoutConfigIndex(int value);
    float DoubleSpeedRemainSeconds() const { return m_DoubleSpeedRemainSeconds; }
    void SetDoubleSpeedRemainSeconds(float value);
    float DoubleCoinRemainSeconds() const { return m_DoubleCoinRemainSeconds; }
    void SetDoubleCoinRemainSeconds(float value);
    int RemainSquadCount() const { return m_RemainSquadCount; }
    void SetRemainSquadCount(int value);
    int CurrentCraftAreaIndex() const { return m_CurrentCraftAreaIndex; }
    void SetCurrentCraftAreaIndex(int value);
    int CurrentCraftAreaProgress() const { return m_CurrentCraftAreaProgress; }
    void SetCurrentCraftAreaProgress(int value);
    int DisplayCraftAreaProgress() const { return m_DisplayCraftAreaProgress; }
    void SetDisplayCraftAreaProgress(int value);
    const BigInteger& CachedAreaCompleteDiamond() const { return m_CachedAreaCompleteDiamond; }
    void SetCachedAreaCompleteDiamond(const BigInteger& value);
    int AreaViewHintCount() const { return m_AreaViewHintCount; }
    void SetAreaViewHintCount(int value);

    // Puts character level id into slot index and remembers its price in memory; only the
    // slot ids are written. The prices are written by SaveMergeSlotPrice.
    void SetMergeSlotInfo(int index, int id, std::string price);
    void SaveMergeSlotPrice();
    void IncreaseCharacterBuyTimes(int index, int amount);

    // The largest element; the smallest int for an empty array.
    static int GetMaxValue(std::span<const int> values);

    // Per-theme upgrade levels (A/B test off).
    std::vector<int> SpeedLevels;
    std::vector<int> CountLevels;
    std::vector<int> CapacityLevels;
    // Character level per merge slot: -1 an empty open slot, -2 a slot never set up.
    std::vector<int> MergeSlotCharacterIDs;
    // Price paid per slot as decimal text: "0" empty, "-1" made by merging.
    std::vector<std::string> MergeSlotCharacterPrice;
    std::vector<int> CharacterBuyTimes;
    std::vector<int> ThemeProgress;
    std::vector<int> ThemeAreaIndex;
    std::vector<bool> ThemeBossStageState;
    std::vector<int> ThemeNormalTreeProgress;

    // A tree progress past the level's trees (a damaged save) would never finish the level; the
    // level calls this with its tree count once it is loaded.
    void BoundNormalTreeProgress(int normalTreeCount);

private:
    // Moves loaded values the tables cannot play back into range (SaveValueBounds).
    void BoundLoadedValues();
    int ThemeElement(const std::vector<int>& values, std::string_view key) const;
    void SetThemeElement(std::vector<int>& values, std::string_view key, int value);
    void SetInt(std::string_view key, int& field, int value);

    PreferenceStore& m_Prefs;
    EventBus& m_Events;
    bool m_EnableABTest = false;

    BigInteger m_Gold;
    BigInteger m_Diamond;
    BigInteger m_WoodAmount;
    BigInteger m_PendingWoodAmount;
    std::vector<int> m_ThemeLevels;
    int m_CurrentTheme = 0;
    int m_CurrentSkin = 0;
    int m_MaxUnlockedSkinLevel = 0;
    int m_SpeedLevel = 0;
    int m_CountLevel = 0;
    int m_CapacityLevel = 0;
    bool m_HasCachedBossReward = false;
    bool m_HasCachedGameFinishReward = false;
    int m_MergeSlotLayoutConfigIndex = 0;
    float m_DoubleSpeedRemainSeconds = 0;
    float m_DoubleCoinRemainSeconds = 0;
    int m_RemainSquadCount = 0;
    int m_MaxUnlockedTheme = 0;
    int m_CurrentCraftAreaIndex = 0;
    int m_CurrentCraftAreaProgress = 0;
    int m_DisplayCraftAreaProgress = 0;
    BigInteger m_CachedAreaCompleteDiamond;
    int m_AreaViewHintCount = 0;
};

} // namespace tc::game
