/*
 * Feeds a recorder backed by an in-memory store with gains, a spend, level times and a boost, then
 * checks its totals, the text it stores and how the statistics form prints them.
 */
#include "game/save/StatsRecorder.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/ui/StatisticsForm.h"

#include <gtest/gtest.h>

namespace tc::game {
namespace {

TEST(StatsRecorder, CountsGainsPerThemeKeepsTheBestTimeAndIgnoresSpending) {
    MemoryPreferenceStore store;
    StatsRecorder stats(store);
    EXPECT_FALSE(stats.BestLevelSeconds());
    stats.Earned(StatsRecorder::Currency::Gold, BigInteger(500), 0);
    // A negative amount must leave the total alone: 500 and 70 give 570, not 270.
    stats.Earned(StatsRecorder::Currency::Gold, BigInteger(-300), 0);
    stats.Earned(StatsRecorder::Currency::Gold, BigInteger(70), 2);
    stats.LevelFinished(90.f);
    stats.LevelFinished(75.5f);
    stats.LevelFinished(120.f);
    stats.BoostUsed();
    EXPECT_EQ(stats.EarnedTotal(StatsRecorder::Currency::Gold), BigInteger(570));
    EXPECT_EQ(stats.EarnedInTheme(StatsRecorder::Currency::Gold, 0), BigInteger(500));
    EXPECT_EQ(stats.EarnedInTheme(StatsRecorder::Currency::Gold, 2), BigInteger(70));
    EXPECT_EQ(store.GetString("Stats.Theme2.GoldEarned"), "70");
    EXPECT_EQ(stats.LevelsFinished(), 3);
    EXPECT_FLOAT_EQ(*stats.BestLevelSeconds(), 75.5f);
    // A damaged count starts again from zero.
    store.SetString("Stats.LogsDelivered", "lots");
    stats.LogsDelivered(4);
    EXPECT_EQ(stats.Logs(), BigInteger(4));

    const std::string values = StatisticsForm::Values(stats, 2);
    // Cutting at the second newline leaves the first two lines.
    EXPECT_EQ(values.substr(0, values.find("\n", values.find("\n") + 1)), "0 s\n3");
    EXPECT_NE(values.find("1 min 15 s"), std::string::npos) << values;
    // 3725 s is 1 h 2 min 5 s: the seconds are dropped and the minutes padded to two digits.
    EXPECT_EQ(StatisticsForm::Duration(3725), "1 h 02 min");
}

} // namespace
} // namespace tc::game
