/*
 * Runs the real game binary on throwaway profiles to show that offline rewards and theme purchases
 * hold across restarts and sudden kills. Each test prepares a save with the save tool, starts the
 * game headless as its own process, then judges it by its printed output and a text dump of the
 * save. State passes from one run to the next only through the profile directory, so the order of
 * the runs matters.
 */
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

using tc::testing::Dump;
using tc::testing::RunGame;
using tc::testing::RunTool;
using tc::testing::Tools;

// A saved integer of a "save dump" (plain keys only); fallback when the key is absent.
long long Saved(const std::string& dump, const std::string& key, long long fallback = 0) {
    // A dump line is key, kind and value parted by tabs. The key must start a line, so "Gold"
    // cannot match the end of a longer name. Any kind is accepted, because gold is saved as a
    // string of digits; a value that does not start as a number gives the fallback.
    std::smatch m;
    const std::regex line("(^|\n)" + key + "\t\\w+\t(-?[0-9]+)");
    return std::regex_search(dump, m, line) ? std::stoll(m[2]) : fallback;
}

// The parts are joined into one command line without quotes, so no argument may hold a space. A
// failed ASSERT leaves only this helper: the test is marked failed but its caller goes on.
void Set(const std::filesystem::path& profile, const std::string& key, const std::string& kind,
         const std::string& value) {
    auto run =
        RunTool(Tools() + " save set " + key + " " + kind + " " + value + " --profile " + profile.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

// Theme 1 finished (its 15 levels); the encoded array is [15, 0, 0, 0, 0].
void FinishFirstTheme(const std::filesystem::path& profile) {
    Set(profile, "ThemeProgress", "string", "AQ8AAAAAAAAAAAAAAAAAAAAAAAAA");
    Set(profile, "FirstLevelFinished", "int", "1");
}

TEST(ThemesApp, TimeAwayIsPaidOnceByTheDialogsCollectButton) {
    auto profile = tc::testing::FreshProfile("tc_themes_offline");
    FinishFirstTheme(profile);
    // Indices count from 0: the second theme is bought and played, so two themes earn while away.
    Set(profile, "MaxUnlockedTheme", "int", "1");
    Set(profile, "CurrentTheme", "int", "1");
    // The first run saves the time it quits at.
    auto first = RunGame("--headless --no-bot --frames 120 --profile " + profile.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The 64-bit time is saved under split keys; its upper half is 0 only if no time was written.
    EXPECT_NE(Saved(Dump(profile), "LogoffTime_highBits"), 0);

    // Read after the first run, so what that run earned is not taken for the reward.
    const auto before = Saved(Dump(profile), "Gold");
    // The script waits for the dialog's button before it clicks. The click goes to a fixed screen
    // position, so moving the button in the layout means changing it here.
    auto timeline = tc::testing::WriteTimeline(profile, "await OfflineRewardForm/Body/Get/Button\n"
                                                        "+20 click 360 165\n"
                                                        "+60 probe after\n");
    auto away = RunGame("--headless --no-bot --away 3600 --seconds 30 --timeline " + timeline.string() +
                        " --profile " + profile.string());
    ASSERT_EQ(away.exitCode, 0) << away.output;
    EXPECT_NE(away.output.find("offline rewards collected: 1"), std::string::npos) << away.output;
    // Two themes at 1 gold per second for an hour and the few seconds between the runs.
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(away.output, m, std::regex("Offline reward: ([0-9]+) gold for ([0-9]+) s away")))
        << away.output;
    const long long reward = std::stoll(m[1]);
    // The manager's own rounding, worked out from the seconds the game printed because the gap
    // between the runs varies: 3600 s gives (7200 + 14) / 15 = 480.
    EXPECT_EQ(reward, (2 * std::stoll(m[2]) + 14) / 15);
    EXPECT_GE(std::stoll(m[2]), 3600);
    // At least the reward, since playing on for the rest of the run can add gold.
    EXPECT_GE(Saved(Dump(profile), "Gold") - before, reward);
    // Only the output from the probe on is searched; the form's name may well stand earlier, while
    // it was open.
    EXPECT_EQ(away.output.find("OfflineRewardForm", away.output.find("probe after")), std::string::npos)
        << "the dialog closed after the collect";

    // A third run on the same profile with no time jump: it must neither offer nor collect
    // anything.
    auto again = RunGame("--headless --no-bot --seconds 5 --profile " + profile.string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("offline rewards collected: 0"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("Offline reward:"), std::string::npos) << again.output;
}

// The bot buys the second theme a few seconds in; killed after each commit up to there, the save
// holds the old state or the new one: the price is never paid without the theme.
TEST(ThemesApp, AKillDuringThePurchaseLeavesTheOldStateOrTheNew) {
    // 5000 gold pays the 2500 once and leaves 2500, so the gold alone tells the two sides of the
    // purchase apart.
    auto prepare = [](const std::string& name) {
        auto profile = tc::testing::FreshProfile(name);
        FinishFirstTheme(profile);
        Set(profile, "Gold", "string", "5000");
        return profile;
    };
    // Shared by the reference and the killed runs, so that both play alike. Without --no-bot the
    // bot plays and does the buying.
    constexpr const char* kPlay = " --headless --seconds 8";
    auto reference = prepare("tc_themes_kill_reference");
    auto run = RunGame(std::string(kPlay) + " --profile " + reference.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Themes bought: 1"), std::string::npos) << run.output;
    std::smatch m;
    // The undisturbed run tells how many commits there are to sweep.
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex("closed after ([0-9]+) commits"))) << run.output;
    const int commits = std::stoi(m[1]);

    bool sawBought = false, sawOld = false;
    for (int n = 1; n <= commits; ++n) {
        // Prepared anew each time, since the killed run before it has already changed its save.
        auto profile = prepare("tc_themes_kill");
        auto killed = RunTool(
            "env -u TC_NO_LOG_FILE TIMBERCREW_TEST_STORE_FAULT=kill-after-commit:" + std::to_string(n) + " " +
            TC_GAME_BINARY + kPlay + " --profile " + profile.string());
        // 128 + 9 is how a shell reports a process ended by SIGKILL.
        if (killed.exitCode != 128 + 9)
            continue; // the run ended before this commit
        const std::string save = Dump(profile);
        const long long bought = Saved(save, "MaxUnlockedTheme"), current = Saved(save, "CurrentTheme");
        const long long gold = Saved(save, "Gold");
        SCOPED_TRACE("killed after commit " + std::to_string(n));
        if (bought == 1) {
            sawBought = true;
            // The theme, the switch to it and the payment must show together: 5000 - 2500 leaves
            // at least 2500, and play only adds to it.
            EXPECT_EQ(current, 1);
            EXPECT_GE(gold, 2500);
        } else {
            sawOld = true;
            EXPECT_EQ(bought, 0);
            EXPECT_EQ(current, 0);
            EXPECT_GE(gold, 5000) << "gold spent without the theme";
        }
    }
    // Without a save from each side, the checks above would have covered only one outcome and
    // shown nothing about the moment between.
    EXPECT_TRUE(sawBought && sawOld) << "the sweep spans the purchase";
}

} // namespace
