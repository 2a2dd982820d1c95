/*
 * Keeps a record per theme and turns the saved progress and levels into map states and gold rates.
 * Init sizes the records from the theme table and refreshes them. The cached averageIncomes then
 * feed both the payment in OnUpdate and the offline total, so a change of levels counts from the
 * next refresh of that theme. The offline reward moves in steps: pausing or quitting saves the
 * time, resuming computes and caches the amount, OnUpdate opens the form once nothing is in the
 * way, and PayOfflineReward adds the gold and clears the saved time.
 */
#include "game/themes/ThemeManager.h"

#include "engine/core/DateTimeBinary.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultConfig.h"
#include "game/data/FlurryId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/GuideMask.h"
#include "game/numbers/NumberUtility.h"
#include "game/platform/Platform.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/SaveKey.h"
#include "game/themes/ThemeLevel.h"
#include "game/ui/UIExtension.h"

#include <algorithm>

namespace tc::game {

namespace {
// The offline reward pays a fifteenth of the online rate, rounded up.
constexpr std::int64_t kOfflineRateDivisor = 15;
constexpr int kABIncomeDivisor = 2000;

// Adding 14 before the integer division rounds up: 7 gold per second over 10 s is 70, and (70 +
// 14) / 15 gives 5 instead of 4.
BigInteger OfflineShare(const BigInteger& perSecond, std::int64_t seconds) {
    return (perSecond * BigInteger(seconds) + BigInteger(kOfflineRateDivisor - 1)) /
           BigInteger(kOfflineRateDivisor);
}
} // namespace

// Keeps references, so the objects passed in must outlive the manager. There are no records until
// Init has run.
ThemeManager::ThemeManager(PlayerData& playerData, const DefaultConfig& config, PreferenceStore& prefs,
                           const WallClock& wallClock, ThemeLevel& level)
    : m_PlayerData(playerData), m_Config(config), m_Prefs(prefs), m_WallClock(wallClock), m_Level(level) {}

// A second call starts from fresh records and invalidates pointers handed out by Theme. Without a
// table there are zero themes, and the later refreshes and sums find nothing to do.
void ThemeManager::Init(const SpriteReferenceCollector* sprites) {
    m_ThemeSprites = sprites;
    const auto* themes = DataManager::DrThemeDataList();
    const int count = themes ? static_cast<int>(themes->size()) : 0;
    m_ThemeDataArray.assign(static_cast<std::size_t>(count), ThemeData{});
    for (int i = 0; i < count; ++i)
        m_ThemeDataArray[static_cast<std::size_t>(i)].themeIndex = i;
    RefreshAllThemeDataState();
}

// Null outside the data table, so callers must test the result. RefreshThemeDataState relies on
// this for negative indices, as it checks just the upper bound itself.
const DRThemeData* ThemeManager::Row(int themeIndex) const {
    const auto* themes = DataManager::DrThemeDataList();
    if (!themes || themeIndex < 0 || themeIndex >= static_cast<int>(themes->size()))
        return nullptr;
    return &(*themes)[static_cast<std::size_t>(themeIndex)];
}

const ThemeData* ThemeManager::Theme(int themeIndex) const {
    if (themeIndex < 0 || themeIndex >= ThemeCount())
        return nullptr;
    return &m_ThemeDataArray[static_cast<std::size_t>(themeIndex)];
}

void ThemeManager::RefreshAllThemeDataState() {
    for (int i = 0; i < ThemeCount(); ++i)
        RefreshThemeDataState(i);
}

void ThemeManager::RefreshThemeDataState(int themeIndex) {
    const DRThemeData* row = Row(themeIndex);
    if (!row || themeIndex >= ThemeCount())
        return;
    ThemeData& data = m_ThemeDataArray[static_cast<std::size_t>(themeIndex)];
    data.isDirty = true;
    data.isComplete = IsThemeComplete(themeIndex);
    const int maxUnlocked = m_PlayerData.MaxUnlockedTheme();
    // With 2 as the highest bought theme and 1 as the current one, themes 0 and 2 become Unlocked,
    // 1 Selected, 3 Priced or Locked, and 4 onwards Mystery. The current theme is tested first,
    // since a bought index would otherwise match the Unlocked case.
    if (themeIndex == m_PlayerData.CurrentTheme()) {
        data.currentState = ThemeState::Selected;
    } else if (themeIndex <= maxUnlocked) {
        data.currentState = ThemeState::Unlocked;
    } else {
        if (themeIndex == maxUnlocked + 1) {
            const bool complete = IsThemeComplete(maxUnlocked);
            data.currentState = complete ? ThemeState::Priced : ThemeState::Locked;
            // Refreshing any theme other than the one right after the highest bought leaves this
            // flag as it was.
            m_HasPricedTheme = complete;
        } else {
            data.currentState = ThemeState::Mystery;
        }
        // Themes not bought keep their old averageIncomes; the sums skip them by index.
        return;
    }
    data.averageIncomes = CalculateThemeAverageIncoms(themeIndex, *row);
}

bool ThemeManager::IsThemeComplete(int themeIndex) const {
    const DRThemeData* row = Row(themeIndex);
    const auto& progress = m_PlayerData.ThemeProgress;
    if (!row || themeIndex >= static_cast<int>(progress.size()))
        return false;
    // The match must be exact, and a theme the saved list does not reach yet counts as not
    // complete.
    return progress[static_cast<std::size_t>(themeIndex)] == row->TotalLevelCount();
}

// Computes average_incomes * (capacity + 1) * (count + 1) / divisor, rounded up. With 10 as the
// average, capacity 1, count 2 and maxima of 5 and 5, that is 60 / 25 = 2.4, so 3 gold per second.
BigInteger ThemeManager::CalculateThemeAverageIncoms(int themeIndex, const DRThemeData& row) const {
    const bool ab = m_PlayerData.EnableABTest();
    // A theme beyond the saved list has level 0, which leaves a factor of 1 in the product.
    auto element = [themeIndex](const std::vector<int>& values) {
        return themeIndex >= 0 && themeIndex < static_cast<int>(values.size())
                   ? values[static_cast<std::size_t>(themeIndex)]
                   : 0;
    };
    const std::int64_t count = ab ? m_PlayerData.CountLevel() : element(m_PlayerData.CountLevels);
    const std::int64_t capacity = ab ? m_PlayerData.CapacityLevel() : element(m_PlayerData.CapacityLevels);
    const std::int64_t product = row.average_incomes * ((capacity + 1) * (count + 1));
    const int divisor = ab ? kABIncomeDivisor : row.max_count_level * row.max_capacity_level;
    // A zero maximum in the row would otherwise lead to a division by zero.
    if (divisor <= 0) {
        Log::Error("Theme {} has no income divisor (max count or capacity level 0).", themeIndex);
        return BigInteger(0);
    }
    return NumberUtility::CeilToBigInteger(BigInteger(product), BigInteger(divisor));
}

// Leaves out the current theme, unlike the offline total in CheckOfflineReward, which includes it.
BigInteger ThemeManager::IdleIncomePerSecond() const {
    BigInteger sum(0);
    const int current = m_PlayerData.CurrentTheme();
    const int maxUnlocked = m_PlayerData.MaxUnlockedTheme();
    for (const ThemeData& data : m_ThemeDataArray)
        if (data.themeIndex != current && data.themeIndex <= maxUnlocked)
            sum += data.averageIncomes;
    return sum;
}

void ThemeManager::AddUnlockedThemesIncomes() {
    // Nothing to pay (no other theme bought yet) writes nothing: a commit of the same gold every
    // second would only wear the store.
    const BigInteger sum = IdleIncomePerSecond();
    if (sum > BigInteger(0))
        m_PlayerData.AddGold(sum);
}

std::optional<std::int64_t> ThemeManager::SecondsSinceLogoff(std::int64_t savedLogoffTime) const {
    const std::optional<std::int64_t> saved = DateTimeBinary::TicksOfBinary(savedLogoffTime);
    if (!saved) {
        Log::Warning("The saved LogoffTime {} is not a date; no offline reward.", savedLogoffTime);
        return std::nullopt;
    }
    const std::int64_t now = DateTimeBinary::TicksOf(m_WallClock.Now());
    // The division drops the fraction, so 59.9 s counts as 59. The result is negative when the
    // saved time lies ahead of the clock, which the caller has to handle.
    return (now - *saved) / DateTimeBinary::TicksPerSecond;
}

void ThemeManager::CheckOfflineReward() {
    const std::int64_t saved = PlayerPrefs::GetLong(m_Prefs, Constant::SaveKey::LogoffTime, 0);
    // 0 means that no time was saved or that its reward was paid; PayOfflineReward writes it.
    if (saved == 0)
        return;
    const std::optional<std::int64_t> away = SecondsSinceLogoff(saved);
    if (!away)
        return;
    if (*away < 0) {
        Log::Warning("The clock went back {} s since the game was left; no offline reward.", -*away);
        return;
    }
    if (*away <= m_Config.MinOfflineSeconds)
        return;
    // With a cap of 7200 s, an absence of 10000 s is paid as 7200 and marked as capped.
    const std::int64_t seconds = std::min<std::int64_t>(*away, m_Config.MaxOfflineSeconds);
    BigInteger total(0);
    const int maxUnlocked = m_PlayerData.MaxUnlockedTheme();
    for (const ThemeData& data : m_ThemeDataArray)
        if (data.themeIndex <= maxUnlocked)
            total += data.averageIncomes;
    if (!(total > BigInteger(0)))
        return;
    // The total is rounded once, but the shares below are rounded one by one and may add up to
    // more: two themes at 1 gold over 20 s give a total of 3 and shares of 2 and 2.
    m_OfflineReward = OfflineShare(total, seconds);
    m_HasCachedOfflineReward = true;
    m_OfflineDetails = OfflineDetails{*away, seconds, *away > seconds, {}};
    for (const ThemeData& data : m_ThemeDataArray)
        if (data.themeIndex <= maxUnlocked)
            m_OfflineDetails.themeRewards.push_back(OfflineShare(data.averageIncomes, seconds));
    Log::Info("Offline reward: {} gold for {} s away (paid for {} s).", m_OfflineReward.ToString(), *away,
              seconds);
}

bool ThemeManager::HasOtherDialog() const {
    return std::any_of(ConflicDialog.begin(), ConflicDialog.end(),
                       [](UIFormId id) { return UIExtension::HasUIForm(GameEntry::UI, id); });
}

void ThemeManager::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    (void)realElapsedSeconds;
    m_IncomesTimer += elapsedSeconds;
    // At most one payment is made per call, however long the frame was.
    if (m_IncomesTimer > 1.f) {
        m_IncomesTimer = 0.f;
        AddUnlockedThemesIncomes();
    }
    // A reward held back here stays cached and is tried again on the next update. The flags come
    // first, so the dialogs are looked up just while a reward waits.
    if (m_LockOfflineReward || !m_HasCachedOfflineReward || HasOtherDialog())
        return;
    if (GameEntry::Guide) {
        GuideMask* mask = GameEntry::Guide->CurrentGuideMask();
        if (mask && mask->IsPlaying())
            return;
    }
    // Cleared before the form opens, so a failed opening is not repeated every frame.
    m_HasCachedOfflineReward = false;
    if (!UIExtension::OpenUIForm(GameEntry::UI, UIFormId::OfflineRewardForm))
        Log::Warning("The offline reward form did not open; its {} gold stay unpaid.",
                     m_OfflineReward.ToString());
    Platform::FlurryLogEventMap(FlurryId::OfflineRewardShown);
}

void ThemeManager::PayOfflineReward(const BigInteger& amount) {
    // The batch has to stay alive over both writes, so that the cleared time and the gold are
    // saved together.
    auto batch = m_PlayerData.Batch();
    PlayerPrefs::SetLong(m_Prefs, Constant::SaveKey::LogoffTime, 0);
    m_PlayerData.AddGold(amount);
}

void ThemeManager::SaveLogoffTime() {
    PlayerPrefs::SetLong(m_Prefs, Constant::SaveKey::LogoffTime,
                         DateTimeBinary::ToLocalBinary(m_WallClock.Now()));
}

void ThemeManager::OnApplicationPauseListener(bool pause) {
    if (pause) {
        SaveLogoffTime();
        return;
    }
    // Must come before the reward check, which reads the cached income of the current theme.
    RefreshThemeDataState(m_PlayerData.CurrentTheme());
    CheckOfflineReward();
}

void ThemeManager::OnApplicationQuitListener() {
    SaveLogoffTime();
}

void ThemeManager::SelectTheme(int themeIndex) {
    // Read before ChangeTheme overwrites it; the old theme needs its own refresh to go from
    // Selected to Unlocked.
    const int previous = m_PlayerData.CurrentTheme();
    m_Level.ChangeTheme(themeIndex);
    RefreshThemeDataState(previous);
    RefreshThemeDataState(themeIndex);
}

} // namespace tc::game
