#pragma once

#include "engine/core/BigInteger.h"
#include "game/economy/ThemeData.h"
#include "game/ui/UIFormId.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tc {
class PreferenceStore;
class SpriteReferenceCollector;
class WallClock;
} // namespace tc

namespace tc::game {

class PlayerData;
class ThemeLevel;
struct DefaultConfig;
struct DRThemeData;

// One record per theme with the state the map shows, derived from the saved progress; the idle
// income of the bought themes every second; and the offline reward, computed on return and
// offered at the first quiet moment.
class ThemeManager {
public:
    // Forms during which the offline reward must not open.
    static constexpr std::array<UIFormId, 6> ConflicDialog{
        UIFormId::CharacterUnlockForm, UIFormId::GameFinishForm, UIFormId::TransitionForm, UIFormId::RateForm,
        UIFormId::VideoTreeForm,       UIFormId::QuitForm};

    ThemeManager(PlayerData& playerData, const DefaultConfig& config, PreferenceStore& prefs,
                 const WallClock& wallClock, ThemeLevel& level);

    // sprites: the "ThemeSprites" collection, or null where sprites are not painted.
    void Init(const SpriteReferenceCollector* sprites = nullptr);
    void RefreshAllThemeDataState();
    void RefreshThemeDataState(int themeIndex);
    bool IsThemeComplete(int themeIndex) const;
    BigInteger CalculateThemeAverageIncoms(int themeIndex, const DRThemeData& row) const;
    void AddUnlockedThemesIncomes();
    // The gold per second the bought themes other than the current one earn now.
    BigInteger IdleIncomePerSecond() const;
    void CheckOfflineReward();
    bool HasOtherDialog() const;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds);
    void OnApplicationPauseListener(bool pause);
    void OnApplicationQuitListener();

    // Selecting an Unlocked theme from the map (buying one is PurchaseThemeCommand).
    void SelectTheme(int themeIndex);
    ThemeLevel& Level() const { return m_Level; }
    PlayerData& Player() const { return m_PlayerData; }
    const DRThemeData* Row(int themeIndex) const;
    int ThemeCount() const { return static_cast<int>(m_ThemeDataArray.size()); }
    // Pays a collected offline reward; the saved log-off time goes with it in one commit, so a
    // restart never pays the same time away twice.
    void PayOfflineReward(const BigInteger& amount);

    std::vector<ThemeData>& ThemeDataArray() { return m_ThemeDataArray; }
    const std::vector<ThemeData>& ThemeDataArray() const { return m_ThemeDataArray; }
    const ThemeData* Theme(int themeIndex) const;
    bool HasPricedTheme() const { return m_HasPricedTheme; }
    void SetHasPricedTheme(bool value) { m_HasPricedTheme = value; }
    const SpriteReferenceCollector* ThemeSprites() const { return m_ThemeSprites; }
    const BigInteger& OfflineReward() const { return m_OfflineReward; }
    bool HasCachedOfflineReward() const { return m_HasCachedOfflineReward; }
    bool LockOfflineReward() const { return m_LockOfflineReward; }
    void SetLockOfflineReward(bool locked) { m_LockOfflineReward = locked; }

    // What the offline form tells beside the amount: time away, the seconds paid for (less
    // when the cap applied) and what each bought theme earned of the reward.
    struct OfflineDetails {
        std::int64_t awaySeconds = 0;
        std::int64_t paidSeconds = 0;
        bool capped = false;
        std::vector<BigInteger> themeRewards;
    };
    const OfflineDetails& LastOfflineDetails() const { return m_OfflineDetails; }

    // The whole seconds from a saved "LogoffTime" to now, or none (logged) for a saved value
    // that is no date.
    std::optional<std::int64_t> SecondsSinceLogoff(std::int64_t savedLogoffTime) const;

private:
    void SaveLogoffTime();

    PlayerData& m_PlayerData;
    const DefaultConfig& m_Config;
    PreferenceStore& m_Prefs;
    const WallClock& m_WallClock;
    ThemeLevel& m_Level;

    float m_IncomesTimer = 0.f;
    std::vector<ThemeData> m_ThemeDataArray;
    bool m_HasPricedTheme = false;
    const SpriteReferenceCollector* m_ThemeSprites = nullptr;
    BigInteger m_OfflineReward;
    bool m_HasCachedOfflineReward = false;
    bool m_LockOfflineReward = false;
    OfflineDetails m_OfflineDetails;
};

} // namespace tc::game
