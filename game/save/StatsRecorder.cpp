/*
 * Counts play statistics by reading a key, adding to it and writing it back. The recorder keeps
 * nothing but a reference to the store, so short-lived recorders on one store share the same
 * totals, and the store must outlive them. Plain counts are ints that stop at the largest int;
 * logs and earnings are BigInteger values saved as text. Hooks that write two related keys open a
 * batch around them.
 */
#include "game/save/StatsRecorder.h"

#include "engine/prefs/PreferenceBatch.h"
#include "game/save/SaveKey.h"

#include <limits>

namespace tc::game {
namespace {

namespace Key = Constant::SaveKey;

// Wood leaves the switch and uses the last return, which also gives the function a result on every
// path.
std::string_view TotalKey(StatsRecorder::Currency c) {
    switch (c) {
    case StatsRecorder::Currency::Gold:
        return Key::StatsGoldEarned;
    case StatsRecorder::Currency::Diamonds:
        return Key::StatsDiamondsEarned;
    case StatsRecorder::Currency::Wood:
        break;
    }
    return Key::StatsWoodEarned;
}

// Builds a new string for each call, so it returns by value, where TotalKey can return a view of a
// constant.
std::string ThemeKey(StatsRecorder::Currency c, int theme) {
    switch (c) {
    case StatsRecorder::Currency::Gold:
        return Key::Format(Key::StatsThemeGoldEarned, theme);
    case StatsRecorder::Currency::Diamonds:
        return Key::Format(Key::StatsThemeDiamondsEarned, theme);
    case StatsRecorder::Currency::Wood:
        break;
    }
    return Key::Format(Key::StatsThemeWoodEarned, theme);
}

} // namespace

// Adds in long long because the int sum could overflow: 2147483647 plus 1 is stored as 2147483647
// again. There is no lower limit, so callers must not pass a negative step.
void StatsRecorder::Increment(std::string_view key, int by) {
    const long long next = static_cast<long long>(m_Store.GetInt(key, 0)) + by;
    m_Store.SetInt(key, static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max())));
}

// A missing key reads as "0", the same as a count that has not started.
BigInteger StatsRecorder::Big(std::string_view key) const {
    // A damaged value counts again from zero rather than stopping the count.
    return BigInteger::Parse(m_Store.GetString(key, "0")).value_or(BigInteger(0));
}

void StatsRecorder::AddBig(std::string_view key, const BigInteger& amount) {
    m_Store.SetString(key, (Big(key) + amount).ToString());
}

void StatsRecorder::AddSecondsPlayed(int seconds) {
    // Zero or negative time is dropped, so the total can't go down.
    if (seconds > 0)
        Increment(Key::StatsSecondsPlayed, seconds);
}

void StatsRecorder::LevelFinished(float seconds) {
    PreferenceBatch batch(m_Store);
    Increment(Key::StatsLevelsFinished);
    const auto best = BestLevelSeconds();
    // The first positive time is taken as it is; after that only a shorter one counts. With a best
    // of 42.5, 40 replaces it and 45 does not. A time of 0 still counts the level above but can't
    // become the record.
    if (seconds > 0.f && (!best || seconds < *best))
        m_Store.SetFloat(Key::StatsBestLevelSeconds, seconds);
}

void StatsRecorder::LogsDelivered(int count) {
    if (count > 0)
        AddBig(Key::StatsLogsDelivered, BigInteger(count));
}

void StatsRecorder::Earned(Currency currency, const BigInteger& amount, int theme) {
    // Only gains count. Returning here also keeps a zero gain from creating keys.
    if (amount <= BigInteger(0))
        return;
    // Keeps the total and the theme's share together. Earning 50 gold in theme 2 adds 50 to
    // "Stats.GoldEarned" and to "Stats.Theme2.GoldEarned".
    PreferenceBatch batch(m_Store);
    AddBig(TotalKey(currency), amount);
    AddBig(ThemeKey(currency, theme), amount);
}

void StatsRecorder::CharacterMerged() {
    Increment(Key::StatsCharactersMerged);
}
void StatsRecorder::BoostUsed() {
    Increment(Key::StatsBoostsUsed);
}
void StatsRecorder::VideoWatched() {
    Increment(Key::StatsVideosWatched);
}
void StatsRecorder::BossFelled() {
    Increment(Key::StatsBossesFelled);
}
void StatsRecorder::AreaBuilt() {
    Increment(Key::StatsAreasBuilt);
}

int StatsRecorder::SecondsPlayed() const {
    return m_Store.GetInt(Key::StatsSecondsPlayed, 0);
}
int StatsRecorder::LevelsFinished() const {
    return m_Store.GetInt(Key::StatsLevelsFinished, 0);
}
BigInteger StatsRecorder::Logs() const {
    return Big(Key::StatsLogsDelivered);
}
// Reads the stored total and does not add up the themes, which is why Earned has to update both.
BigInteger StatsRecorder::EarnedTotal(Currency currency) const {
    return Big(TotalKey(currency));
}
BigInteger StatsRecorder::EarnedInTheme(Currency currency, int theme) const {
    return Big(ThemeKey(currency, theme));
}
int StatsRecorder::CharactersMerged() const {
    return m_Store.GetInt(Key::StatsCharactersMerged, 0);
}
int StatsRecorder::BoostsUsed() const {
    return m_Store.GetInt(Key::StatsBoostsUsed, 0);
}
int StatsRecorder::VideosWatched() const {
    return m_Store.GetInt(Key::StatsVideosWatched, 0);
}
int StatsRecorder::BossesFelled() const {
    return m_Store.GetInt(Key::StatsBossesFelled, 0);
}
int StatsRecorder::AreasBuilt() const {
    return m_Store.GetInt(Key::StatsAreasBuilt, 0);
}

std::optional<float> StatsRecorder::BestLevelSeconds() const {
    // Asks for the key first, because the 0 that GetFloat falls back to would look like a real
    // time.
    if (!m_Store.HasKey(Key::StatsBestLevelSeconds))
        return std::nullopt;
    return m_Store.GetFloat(Key::StatsBestLevelSeconds, 0.f);
}

} // namespace tc::game
