#pragma once

#include "engine/core/BigInteger.h"
#include "engine/prefs/PreferenceStore.h"

#include <optional>

namespace tc::game {

// The player's statistics, kept in their own keys ("Stats.*") and counted as play happens:
// every hook adds to its key at once (inside the caller's batch when one is open). Features
// call the hook of what they count: boosts call BoostUsed and the craft areas AreaBuilt.
//   StatsRecorder(prefs).LevelFinished(seconds);
class StatsRecorder {
public:
    enum class Currency { Gold, Diamonds, Wood };

    explicit StatsRecorder(PreferenceStore& store) : m_Store(store) {}

    void AddSecondsPlayed(int seconds);
    // A finished level and how long it took in game seconds (the best time is kept).
    void LevelFinished(float seconds);
    void LogsDelivered(int count);
    // A gain of gold, diamonds or wood (spending is not earning), in total and for the theme.
    void Earned(Currency currency, const BigInteger& amount, int theme);
    void CharacterMerged();
    void BoostUsed();
    void VideoWatched();
    void BossFelled();
    void AreaBuilt();

    int SecondsPlayed() const;
    int LevelsFinished() const;
    BigInteger Logs() const;
    BigInteger EarnedTotal(Currency currency) const;
    BigInteger EarnedInTheme(Currency currency, int theme) const;
    int CharactersMerged() const;
    int BoostsUsed() const;
    int VideosWatched() const;
    int BossesFelled() const;
    int AreasBuilt() const;
    // Nothing before the first finished level.
    std::optional<float> BestLevelSeconds() const;

private:
    void Increment(std::string_view key, int by = 1);
    void AddBig(std::string_view key, const BigInteger& amount);
    BigInteger Big(std::string_view key) const;

    PreferenceStore& m_Store;
};

} // namespace tc::game
