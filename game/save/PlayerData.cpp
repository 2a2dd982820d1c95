/*
 * Holds the player's balances, levels and board in memory and mirrors changes to the preference
 * store. Init must run first: it loads the values, pads short arrays, merges old per-theme upgrade
 * levels into shared ones when the A/B flag is on, and then clamps levels, indices and counts.
 * Afterwards getters answer from memory, and setters update memory and store the value, except
 * that merge slot prices wait for SaveMergeSlotPrice. Per-theme accessors use the current theme as
 * their index, so switching theme changes which element they touch. Gold and diamond changes also
 * fire events, and the Add methods feed the statistics.
 */
#include "game/save/PlayerData.h"

#include "engine/core/Log.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/DiamondChangedEventArgs.h"
#include "game/save/GoldChangedEventArgs.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/SaveKey.h"
#include "game/save/SaveValueBounds.h"

#include <algorithm>
#include <limits>

namespace tc::game {
namespace {

namespace Key = Constant::SaveKey;
constexpr int kThemes = Constant::Theme::TotalTheme;
constexpr int kSlots = Constant::Chatacter::TotalSlotCount;
constexpr int kCharacters = Constant::Chatacter::TotalCharacterCount;

// A stored array shorter than its required length gets the missing elements as fill.
template <typename T> void Extend(std::vector<T>& values, std::size_t length, const T& fill = T{}) {
    // Longer arrays keep their extra elements. Padding is silent here, unlike PadBoardArray, which
    // logs a warning.
    if (values.size() < length)
        values.resize(length, fill);
}

// The merge board and the shop index these by slot and by character level, so a short array
// (an old or damaged save) is padded with the never-set-up default instead of read past its end.
template <typename T>
void PadBoardArray(std::vector<T>& values, std::string_view key, std::size_t length, const T& fill) {
    if (values.size() < length) {
        Log::Warning("{} holds {} elements instead of {}; the missing ones take their first-run value", key,
                     values.size(), length);
        values.resize(length, fill);
    }
}

} // namespace

// Nothing is read from the preferences here; the saved values arrive with Init.
PlayerData::PlayerData(PreferenceStore& prefs, EventBus& events, bool enableABTest)
    : m_Prefs(prefs), m_Events(events), m_EnableABTest(enableABTest) {}

void PlayerData::Init() {
    LoadData();
}

// The order matters: arrays are padded before anything indexes them, the level migration needs
// both the per-theme and the shared levels, and the clamping at the end needs everything loaded.
void PlayerData::LoadData() {
    m_Gold = PlayerPrefs::GetBigInteger(m_Prefs, Key::Gold, "0");
    // The fallback is 100 diamonds, whereas gold and wood fall back to 0.
    m_Diamond = PlayerPrefs::GetBigInteger(m_Prefs, Key::Diamond, "100");

    m_ThemeLevels = PlayerPrefs::GetIntArray(m_Prefs, Key::ThemeLevel, 0, kThemes);
    Extend(m_ThemeLevels, kThemes);

    m_CurrentTheme = m_Prefs.GetInt(Key::CurrentTheme, 0);
    m_CurrentSkin = m_Prefs.GetInt(Key::CurrentSkin, 0);
    m_MaxUnlockedSkinLevel = m_Prefs.GetInt(Key::MaxUnlockedSkinLevel, 0);

    // -2 marks a slot that was never set up. It is the fallback, the padding value and the lower
    // clamp limit in BoundLoadedValues, so the three must change together.
    MergeSlotCharacterIDs = PlayerPrefs::GetIntArray(m_Prefs, Key::MergeSlotCharacterIDs, -2, kSlots);
    MergeSlotCharacterPrice = PlayerPrefs::GetStringArray(m_Prefs, Key::MergeSlotCharacterPrice, "0", kSlots);
    CharacterBuyTimes = PlayerPrefs::GetIntArray(m_Prefs, Key::CharacterBuyTimes, 0, kCharacters);
    PadBoardArray(MergeSlotCharacterIDs, Key::MergeSlotCharacterIDs, kSlots, -2);
    PadBoardArray(MergeSlotCharacterPrice, Key::MergeSlotCharacterPrice, kSlots, std::string("0"));
    PadBoardArray(CharacterBuyTimes, Key::CharacterBuyTimes, kCharacters, 0);

    // These are the per-theme upgrade levels. The single shared levels read further down have
    // their own keys, and the A/B flag decides which set the game uses.
    SpeedLevels = PlayerPrefs::GetIntArray(m_Prefs, Key::SpeedLevel, 0, kThemes);
    CountLevels = PlayerPrefs::GetIntArray(m_Prefs, Key::CountLevel, 0, kThemes);
    CapacityLevels = PlayerPrefs::GetIntArray(m_Prefs, Key::CapacityLevel, 0, kThemes);
    Extend(SpeedLevels, kThemes);
    Extend(CountLevels, kThemes);
    Extend(CapacityLevels, kThemes);

    m_SpeedLevel = m_Prefs.GetInt(Key::SpeedLevelNew, 0);
    m_CountLevel = m_Prefs.GetInt(Key::CountLevelNew, 0);
    m_CapacityLevel = m_Prefs.GetInt(Key::CapacityLevelNew, 0);

    // A player who upgraded per theme before the shared levels came keeps the best of any theme.
    if (m_EnableABTest && !m_Prefs.HasKey(Key::OldPropertyLevelToNew)) {
        // The batch spans the marker and the three levels because they belong together: a marker
        // stored without the levels would make the next start skip the migration and lose the
        // merged result.
        PreferenceBatch batch(m_Prefs);
        // Only the presence of this key is tested, so the stored 0 carries no meaning. With the
        // flag off the key is not written, and the migration still happens on the first load with
        // the flag on.
        m_Prefs.SetInt(Key::OldPropertyLevelToNew, 0);
        // Theme levels 3, 7 and 2 with a shared level of 5 give 7; a shared level of 9 would stay
        // 9. The upper limit is applied later, in BoundLoadedValues.
        m_SpeedLevel = std::max(GetMaxValue(SpeedLevels), m_SpeedLevel);
        m_CountLevel = std::max(GetMaxValue(CountLevels), m_CountLevel);
        m_CapacityLevel = std::max(GetMaxValue(CapacityLevels), m_CapacityLevel);
        m_Prefs.SetInt(Key::SpeedLevelNew, m_SpeedLevel);
        m_Prefs.SetInt(Key::CountLevelNew, m_CountLevel);
        m_Prefs.SetInt(Key::CapacityLevelNew, m_CapacityLevel);
    }

    m_HasCachedBossReward = PlayerPrefs::GetBool(m_Prefs, Key::HasCachedBossReward, false);
    m_HasCachedGameFinishReward = PlayerPrefs::GetBool(m_Prefs, Key::HasCachedGameFinishReward, false);
    m_MergeSlotLayoutConfigIndex = m_Prefs.GetInt(Key::MergeSlotLayoutConfigIndex, 0);
    m_DoubleSpeedRemainSeconds = m_Prefs.GetFloat(Key::DoubleSpeedRemainSeconds, 0.f);
    m_DoubleCoinRemainSeconds = m_Prefs.GetFloat(Key::DoubleCoinRemainSeconds, 0.f);
    m_RemainSquadCount = m_Prefs.GetInt(Key::RemainSquadCount, 0);

    ThemeProgress = PlayerPrefs::GetIntArray(m_Prefs, Key::ThemeProgress, 0, kThemes);
    ThemeAreaIndex = PlayerPrefs::GetIntArray(m_Prefs, Key::ThemeAreaIndex, 0, kThemes);
    ThemeBossStageState = PlayerPrefs::GetBoolArray(m_Prefs, Key::ThemeBossStageState, false, kThemes);
    ThemeNormalTreeProgress = PlayerPrefs::GetIntArray(m_Prefs, Key::ThemeNormalTreeProgress, 0, kThemes);
    Extend(ThemeProgress, kThemes);
    Extend(ThemeAreaIndex, kThemes);
    Extend(ThemeBossStageState, kThemes, false);
    Extend(ThemeNormalTreeProgress, kThemes);

    m_MaxUnlockedTheme = m_Prefs.GetInt(Key::MaxUnlockedTheme, 0);
    m_CurrentCraftAreaIndex = m_Prefs.GetInt(Key::CurrentCraftAreaIndex, 0);
    m_CurrentCraftAreaProgress = m_Prefs.GetInt(Key::CurrentCraftAreaProgress, 0);
    m_DisplayCraftAreaProgress = m_Prefs.GetInt(Key::DisplayCraftAreaProgress, 0);

    m_WoodAmount = PlayerPrefs::GetBigInteger(m_Prefs, Key::WoodAmount, "0");
    m_PendingWoodAmount = PlayerPrefs::GetBigInteger(m_Prefs, Key::PendingWoodAmount, "0");
    m_CachedAreaCompleteDiamond = PlayerPrefs::GetBigInteger(m_Prefs, Key::CachedAreaCompleteDiamond, "0");

    m_AreaViewHintCount = m_Prefs.GetInt(Key::AreaViewHintCount, 0);

    // Comes last because it works on the padded arrays and on the migrated levels.
    BoundLoadedValues();
}

// Forces loaded numbers into the ranges that the tables and arrays can serve, so later code can
// use them as indices. The corrections are made in memory; this method does not write them to the
// preferences itself.
void PlayerData::BoundLoadedValues() {
    using B = SaveValueBounds;
    constexpr int kNoLimit = std::numeric_limits<int>::max();
    // Without tables (some tests) only the fixed ranges apply.
    const auto* themes = DataManager::DrThemeDataList();
    // A theme index must fit both the per-theme arrays and the theme table, so the smaller size
    // wins. Six array elements and a four-row table would allow themes 0 to 3. A missing or empty
    // table leaves the array size as the limit.
    const int themeCount =
        themes && !themes->empty() ? std::min<int>(kThemes, static_cast<int>(themes->size())) : kThemes;
    // One entry per table row, in row order, so position i holds the limit for theme i. Without a
    // table the lists stay empty.
    std::vector<int> lastLevel, maxSpeed, maxCount, maxCapacity;
    if (themes)
        for (const DRThemeData& t : *themes) {
            // Theme levels count from zero: a theme with 20 levels ends at 19. The upgrade limits
            // below are taken as they stand, so the maximum itself can be reached.
            lastLevel.push_back(t.TotalLevelCount() - 1);
            maxSpeed.push_back(t.max_speed_level);
            maxCount.push_back(t.max_count_level);
            maxCapacity.push_back(t.max_capacity_level);
        }
    const auto& fellers = DataManager::DrFellers();
    // Also the upper limit for character ids on the merge board further down. With no rows loaded,
    // the fixed character count stands in for the table size.
    const int lastSkin = fellers.empty() ? kCharacters - 1 : static_cast<int>(fellers.size()) - 1;

    m_CurrentTheme = B::Clamp(Key::CurrentTheme, m_CurrentTheme, 0, themeCount - 1);
    m_MaxUnlockedTheme = B::Clamp(Key::MaxUnlockedTheme, m_MaxUnlockedTheme, 0, themeCount - 1);
    m_CurrentSkin = B::Clamp(Key::CurrentSkin, m_CurrentSkin, 0, lastSkin);
    m_MaxUnlockedSkinLevel = B::Clamp(Key::MaxUnlockedSkinLevel, m_MaxUnlockedSkinLevel, 0, lastSkin);
    B::ClampEach(Key::ThemeLevel, m_ThemeLevels, 0, lastLevel, kNoLimit);
    B::ClampEach(Key::ThemeProgress, ThemeProgress, 0, kNoLimit);
    B::ClampEach(Key::ThemeAreaIndex, ThemeAreaIndex, 0, kNoLimit);
    B::ClampEach(Key::ThemeNormalTreeProgress, ThemeNormalTreeProgress, 0, kNoLimit);
    B::ClampEach(Key::SpeedLevel, SpeedLevels, 0, maxSpeed, kNoLimit);
    B::ClampEach(Key::CountLevel, CountLevels, 0, maxCount, kNoLimit);
    B::ClampEach(Key::CapacityLevel, CapacityLevels, 0, maxCapacity, kNoLimit);
    // A shared level belongs to no single theme, so it may go as high as the most generous one:
    // limits of 10, 25 and 15 give 25. The empty case has to be caught first, since GetMaxValue
    // would return the smallest int and leave an upper limit below 0.
    auto highest = [&](const std::vector<int>& caps) {
        return caps.empty() ? kNoLimit : GetMaxValue(caps);
    };
    m_SpeedLevel = B::Clamp(Key::SpeedLevelNew, m_SpeedLevel, 0, highest(maxSpeed));
    m_CountLevel = B::Clamp(Key::CountLevelNew, m_CountLevel, 0, highest(maxCount));
    m_CapacityLevel = B::Clamp(Key::CapacityLevelNew, m_CapacityLevel, 0, highest(maxCapacity));
    // The lower limit is -2 rather than 0 so that slots never set up survive the clamp.
    B::ClampEach(Key::MergeSlotCharacterIDs, MergeSlotCharacterIDs, -2, lastSkin);
    B::ClampEach(Key::CharacterBuyTimes, CharacterBuyTimes, 0, NumberUtility::MaxCharacterBuyTimes);
    m_RemainSquadCount = B::Clamp(Key::RemainSquadCount, m_RemainSquadCount, 0, kNoLimit);
}

// Bounds the current theme's tree progress once the caller knows the number of trees, which the
// load does not take into account. The count itself is a legal value: with 5 trees, progress runs
// from 0 to 5, and a saved 8 becomes 5.
void PlayerData::BoundNormalTreeProgress(int normalTreeCount) {
    const int progress = NormalTreeProgress();
    const int bounded = SaveValueBounds::Clamp(Key::ThemeNormalTreeProgress, progress, 0, normalTreeCount);
    // NormalTreeProgress answers 0 for a theme outside the array, but writing needs a real
    // element, so the index is checked again. The assignment bypasses SetNormalTreeProgress and
    // therefore leaves the stored value alone until the next regular save of this array.
    if (bounded != progress && m_CurrentTheme >= 0 &&
        static_cast<std::size_t>(m_CurrentTheme) < ThemeNormalTreeProgress.size())
        ThemeNormalTreeProgress[static_cast<std::size_t>(m_CurrentTheme)] = bounded;
}

// The field is assigned before the event is fired, so m_Gold already holds the new amount at that
// point; the preference is written after the event. Statistics are not touched here, which makes
// this the way to set a balance, while AddGold is for earnings.
void PlayerData::SetGold(const BigInteger& value) {
    m_Gold = value;
    m_Events.Fire(nullptr, GoldChangedEventArgs::Create(m_Gold));
    PlayerPrefs::SetBigInteger(m_Prefs, Key::Gold, m_Gold);
}

// Keeps the same order as SetGold: field, event, preference.
void PlayerData::SetDiamond(const BigInteger& value) {
    m_Diamond = value;
    m_Events.Fire(nullptr, DiamondChangedEventArgs::Create(m_Diamond));
    PlayerPrefs::SetBigInteger(m_Prefs, Key::Diamond, m_Diamond);
}

// Wood has no change event, unlike gold and diamonds, so a display of it has to fetch the amount
// itself.
void PlayerData::SetWoodAmount(const BigInteger& value) {
    m_WoodAmount = value;
    PlayerPrefs::SetBigInteger(m_Prefs, Key::WoodAmount, m_WoodAmount);
}

void PlayerData::SetPendingWoodAmount(const BigInteger& value) {
    m_PendingWoodAmount = value;
    PlayerPrefs::SetBigInteger(m_Prefs, Key::PendingWoodAmount, m_PendingWoodAmount);
}

// A CurrentTheme outside the theme range (a damaged save) must not index past the arrays.
int PlayerData::ThemeElement(const std::vector<int>& values, std::string_view key) const {
    if (m_CurrentTheme < 0 || static_cast<std::size_t>(m_CurrentTheme) >= values.size()) {
        Log::Error("CurrentTheme {} is outside {}", m_CurrentTheme, key);
        // The caller cannot tell this 0 from a real 0; the log entry is the only sign.
        return 0;
    }
    return values[static_cast<std::size_t>(m_CurrentTheme)];
}

// Changes the current theme's element and then stores the whole array under the key. The array and
// key must belong together, because nothing here can detect a mismatch and the wrong key would be
// overwritten. With a theme outside the array the value is dropped, in memory as well as in the
// store.
void PlayerData::SetThemeElement(std::vector<int>& values, std::string_view key, int value) {
    if (m_CurrentTheme < 0 || static_cast<std::size_t>(m_CurrentTheme) >= values.size()) {
        Log::Error("CurrentTheme {} is outside {}; {} not saved", m_CurrentTheme, key, value);
        return;
    }
    values[static_cast<std::size_t>(m_CurrentTheme)] = value;
    PlayerPrefs::SetIntArray(m_Prefs, key, values);
}

// From here on, the accessors for the current theme only pair an array with its key. Getter and
// setter of a pair must name the same two, or a value would be saved where the next load does not
// look for it.
int PlayerData::CurrentThemeLevel() const {
    return ThemeElement(m_ThemeLevels, Key::ThemeLevel);
}
void PlayerData::SetCurrentThemeLevel(int value) {
    SetThemeElement(m_ThemeLevels, Key::ThemeLevel, value);
}
int PlayerData::CurrentThemeProgress() const {
    return ThemeElement(ThemeProgress, Key::ThemeProgress);
}
void PlayerData::SetCurrentThemeProgress(int value) {
    SetThemeElement(ThemeProgress, Key::ThemeProgress, value);
}
int PlayerData::CurrentAreaIndex() const {
    return ThemeElement(ThemeAreaIndex, Key::ThemeAreaIndex);
}
void PlayerData::SetCurrentAreaIndex(int value) {
    SetThemeElement(ThemeAreaIndex, Key::ThemeAreaIndex, value);
}
int PlayerData::NormalTreeProgress() const {
    return ThemeElement(ThemeNormalTreeProgress, Key::ThemeNormalTreeProgress);
}
void PlayerData::SetNormalTreeProgress(int value) {
    SetThemeElement(ThemeNormalTreeProgress, Key::ThemeNormalTreeProgress, value);
}
// The per-theme upgrade accessors ignore the A/B flag. Code that wants the level in force should
// call SpeedLevel, CountLevel or CapacityLevel instead.
int PlayerData::CurrentSpeedLevel() const {
    return ThemeElement(SpeedLevels, Key::SpeedLevel);
}
void PlayerData::SetCurrentSpeedLevel(int value) {
    SetThemeElement(SpeedLevels, Key::SpeedLevel, value);
}
int PlayerData::CurrentCountLevel() const {
    return ThemeElement(CountLevels, Key::CountLevel);
}
void PlayerData::SetCurrentCountLevel(int value) {
    SetThemeElement(CountLevels, Key::CountLevel, value);
}
int PlayerData::CurrentCapacityLevel() const {
    return ThemeElement(CapacityLevels, Key::CapacityLevel);
}
void PlayerData::SetCurrentCapacityLevel(int value) {
    SetThemeElement(CapacityLevels, Key::CapacityLevel, value);
}

// The flags are a vector of bool, which ThemeElement and SetThemeElement cannot take, so this pair
// repeats their range check. A theme outside the array reads as not being in the boss stage.
bool PlayerData::IsBossStageState() const {
    if (m_CurrentTheme < 0 || static_cast<std::size_t>(m_CurrentTheme) >= ThemeBossStageState.size()) {
        Log::Error("CurrentTheme {} is outside {}", m_CurrentTheme, Key::ThemeBossStageState);
        return false;
    }
    return ThemeBossStageState[static_cast<std::size_t>(m_CurrentTheme)];
}

void PlayerData::SetIsBossStageState(bool value) {
    if (m_CurrentTheme < 0 || static_cast<std::size_t>(m_CurrentTheme) >= ThemeBossStageState.size()) {
        Log::Error("CurrentTheme {} is outside {}; not saved", m_CurrentTheme, Key::ThemeBossStageState);
        return;
    }
    ThemeBossStageState[static_cast<std::size_t>(m_CurrentTheme)] = value;
    PlayerPrefs::SetBoolArray(m_Prefs, Key::ThemeBossStageState, ThemeBossStageState);
}

// Picks the level in force: the shared one with the A/B flag on, the current theme's otherwise.
// With the flag on, switching theme therefore leaves the upgrade level unchanged.
int PlayerData::SpeedLevel() const {
    return m_EnableABTest ? m_SpeedLevel : CurrentSpeedLevel();
}
int PlayerData::CountLevel() const {
    return m_EnableABTest ? m_CountLevel : CurrentCountLevel();
}
int PlayerData::CapacityLevel() const {
    return m_EnableABTest ? m_CapacityLevel : CurrentCapacityLevel();
}

// Must branch on the flag the same way as SpeedLevel, otherwise an upgrade would be saved but not
// show up when read back. The other set of levels is left as it was.
void PlayerData::SetSpeedLevel(int value) {
    if (m_EnableABTest)
        SetInt(Key::SpeedLevelNew, m_SpeedLevel, value);
    else
        SetCurrentSpeedLevel(value);
}

void PlayerData::SetCountLevel(int value) {
    if (m_EnableABTest)
        SetInt(Key::CountLevelNew, m_CountLevel, value);
    else
        SetCurrentCountLevel(value);
}

void PlayerData::SetCapacityLevel(int value) {
    if (m_EnableABTest)
        SetInt(Key::CapacityLevelNew, m_CapacityLevel, value);
    else
        SetCurrentCapacityLevel(value);
}

// Keeps a field and its preference in step. The field comes in by reference, so the caller has to
// pass the one that LoadData fills from the same key. The value is taken unchecked; ranges are
// enforced on loading.
void PlayerData::SetInt(std::string_view key, int& field, int value) {
    field = value;
    m_Prefs.SetInt(key, value);
}

void PlayerData::SetCurrentTheme(int value) {
    SetInt(Key::CurrentTheme, m_CurrentTheme, value);
}
void PlayerData::SetCurrentSkin(int value) {
    SetInt(Key::CurrentSkin, m_CurrentSkin, value);
}
void PlayerData::SetMaxUnlockedSkinLevel(int value) {
    SetInt(Key::MaxUnlockedSkinLevel, m_MaxUnlockedSkinLevel, value);
}
void PlayerData::SetMaxUnlockedTheme(int value) {
    SetInt(Key::MaxUnlockedTheme, m_MaxUnlockedTheme, value);
}
void PlayerData::SetHasCachedBossReward(bool value) {
    m_HasCachedBossReward = value;
    PlayerPrefs::SetBool(m_Prefs, Key::HasCachedBossReward, value);
}
void PlayerData::SetHasCachedGameFinishReward(bool value) {
    m_HasCachedGameFinishReward = value;
    PlayerPrefs::SetBool(m_Prefs, Key::HasCachedGameFinishReward, value);
}
void PlayerData::SetMergeSlotLayoutConfigIndex(int value) {
    SetInt(Key::MergeSlotLayoutConfigIndex, m_MergeSlotLayoutConfigIndex, value);
}
void PlayerData::SetDoubleSpeedRemainSeconds(float value) {
    m_DoubleSpeedRemainSeconds = value;
    m_Prefs.SetFloat(Key::DoubleSpeedRemainSeconds, value);
}
void PlayerData::SetDoubleCoinRemainSeconds(float value) {
    m_DoubleCoinRemainSeconds = value;
    m_Prefs.SetFloat(Key::DoubleCoinRemainSeconds, value);
}
void PlayerData::SetRemainSquadCount(int value) {
    SetInt(Key::RemainSquadCount, m_RemainSquadCount, value);
}
void PlayerData::SetCurrentCraftAreaIndex(int value) {
    SetInt(Key::CurrentCraftAreaIndex, m_CurrentCraftAreaIndex, value);
}
void PlayerData::SetCurrentCraftAreaProgress(int value) {
    SetInt(Key::CurrentCraftAreaProgress, m_CurrentCraftAreaProgress, value);
}
void PlayerData::SetDisplayCraftAreaProgress(int value) {
    SetInt(Key::DisplayCraftAreaProgress, m_DisplayCraftAreaProgress, value);
}
void PlayerData::SetCachedAreaCompleteDiamond(const BigInteger& value) {
    m_CachedAreaCompleteDiamond = value;
    PlayerPrefs::SetBigInteger(m_Prefs, Key::CachedAreaCompleteDiamond, value);
}
void PlayerData::SetAreaViewHintCount(int value) {
    SetInt(Key::AreaViewHintCount, m_AreaViewHintCount, value);
}

// Sets a slot's character and price in memory but stores only the ids. The new price reaches the
// preferences when SaveMergeSlotPrice runs, so a caller that wants both kept must call that too.
void PlayerData::SetMergeSlotInfo(int index, int id, std::string price) {
    // Both arrays are checked before either is changed, so a bad index cannot leave an id without
    // its price.
    if (index < 0 || static_cast<std::size_t>(index) >= MergeSlotCharacterIDs.size() ||
        static_cast<std::size_t>(index) >= MergeSlotCharacterPrice.size()) {
        Log::Error("Merge slot {} does not exist", index);
        return;
    }
    MergeSlotCharacterIDs[static_cast<std::size_t>(index)] = id;
    MergeSlotCharacterPrice[static_cast<std::size_t>(index)] = std::move(price);
    PlayerPrefs::SetIntArray(m_Prefs, Key::MergeSlotCharacterIDs, MergeSlotCharacterIDs);
}

// Writes the prices of the whole board at once, so one call covers several preceding
// SetMergeSlotInfo calls.
void PlayerData::SaveMergeSlotPrice() {
    PlayerPrefs::SetStringArray(m_Prefs, Key::MergeSlotCharacterPrice, MergeSlotCharacterPrice);
}

// The index is a character level counted from zero. The amount is added to the existing count, and
// the full array is stored right away.
void PlayerData::IncreaseCharacterBuyTimes(int index, int amount) {
    if (index < 0 || static_cast<std::size_t>(index) >= CharacterBuyTimes.size()) {
        Log::Error("Character level {} has no buy count", index);
        return;
    }
    CharacterBuyTimes[static_cast<std::size_t>(index)] += amount;
    PlayerPrefs::SetIntArray(m_Prefs, Key::CharacterBuyTimes, CharacterBuyTimes);
}

int PlayerData::GetMaxValue(std::span<const int> values) {
    // Starting from the smallest int lets negative values win correctly, but it is also the result
    // for an empty span, so callers with possibly empty input must test for that first.
    int best = std::numeric_limits<int>::min();
    for (int v : values)
        best = std::max(best, v);
    return best;
}

void PlayerData::AddGold(const BigInteger& amount) {
    // The batch object lives until the method returns, so it covers both the new balance and the
    // statistics entry. Keep it as a named local; a temporary would end before the next statement.
    auto batch = Batch();
    SetGold(m_Gold + amount);
    // Only the amount gained is recorded, not the new balance: going from 100 to 120 counts as 20,
    // credited to the current theme.
    Stats().Earned(StatsRecorder::Currency::Gold, amount, CurrentTheme());
}

void PlayerData::AddDiamond(const BigInteger& amount) {
    auto batch = Batch();
    SetDiamond(m_Diamond + amount);
    Stats().Earned(StatsRecorder::Currency::Diamonds, amount, CurrentTheme());
}

// Wood counts as earned when it becomes pending. SetPendingWoodAmount and SetWoodAmount record
// nothing, so moving it on to the main amount through them does not count it twice.
void PlayerData::AddPendingWood(const BigInteger& amount) {
    auto batch = Batch();
    SetPendingWoodAmount(m_PendingWoodAmount + amount);
    Stats().Earned(StatsRecorder::Currency::Wood, amount, CurrentTheme());
}

} // namespace tc::game
