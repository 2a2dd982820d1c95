/*
 * Kills the real game after chosen commits of its save store, restarts it on the same profile and
 * checks that the save is one that normal play could have reached. A full reference run tells how
 * many commits there are, and the shards divide these kill points among themselves. Each restarted
 * save is checked against the diamond balance from the game's tables, against the save at the kill
 * and against the restart of the kill point before. The last test kills the settlement of an owed
 * level reward in the same way and checks that it pays once.
 */
#include "tests/support/GameProcess.h"
#include "tests/support/SaveDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tc::testing::Dump;
using tc::testing::GameRun;
using tc::testing::RunGame;
using tc::testing::RunTool;
using tc::testing::Tools;

// Two levels, a character bought and a merge; upgrades bought by the bot too.
constexpr const char* kPlay = "--headless --seconds 200 --autobuy";
// Profile directories carry the shard number, so shards do not touch each other's saves.
constexpr int kShards = 8;

using Save = tc::testing::SaveDump;

// The reward and price columns, from which the right diamond balance of a save is worked out
// without trusting the stored amount.
struct Tables {
    std::vector<long long> levelDiamonds = tc::testing::TableColumn("LevelData", "diamond_reward");
    std::vector<long long> characterPrices = tc::testing::TableColumn("Feller", "diamond_price");

    // The diamonds a save must hold: the first 100 and the plain rewards of the finished levels of
    // the first theme, less what the characters bought cost.
    long long ExpectedDiamonds(const Save& save) const {
        long long diamonds = 100;
        const long long finished = save.Element("ThemeProgress", 0);
        // Stops at the end of the table too, should the progress exceed it. With rewards of 5
        // each, two finished levels and nothing bought, the result is 100 + 5 + 5 = 110.
        for (long long level = 0; level < finished && level < static_cast<long long>(levelDiamonds.size());
             ++level)
            diamonds += levelDiamonds[static_cast<std::size_t>(level)];
        return diamonds - tc::testing::CharacterSpending(save, characterPrices);
    }
};

// What only grows in the first levels of an uninterrupted run.
std::vector<std::pair<std::string, long long>> Growing(const Save& save) {
    std::vector<std::pair<std::string, long long>> out{
        {"ThemeProgress[0]", save.Element("ThemeProgress", 0)},
        {"MaxUnlockedSkinLevel", save.Value("MaxUnlockedSkinLevel", 0)},
        {"MergeSlotLayoutConfigIndex", save.Value("MergeSlotLayoutConfigIndex", 0)},
        {"SpeedLevelNew", save.Value("SpeedLevelNew", 0)},
        {"CountLevelNew", save.Value("CountLevelNew", 0)},
        {"CapacityLevelNew", save.Value("CapacityLevelNew", 0)}};
    // The per-character counts come last because their number may vary between saves; the fixed
    // entries before them keep the same index, which NotBelow relies on.
    const auto bought = save.Array("CharacterBuyTimes");
    for (std::size_t c = 0; c < bought.size(); ++c)
        out.emplace_back("CharacterBuyTimes[" + std::to_string(c) + "]", bought[c]);
    return out;
}

void NotBelow(const Save& later, const Save& earlier, const std::string& what,
              std::vector<std::string>& problems) {
    const auto now = Growing(later);
    const auto before = Growing(earlier);
    // Compares by position over the entries both saves have. Equal values are fine; only a drop is
    // reported.
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i)
        if (now[i].second < before[i].second)
            problems.push_back(now[i].first + " went back " + what + ": " + std::to_string(before[i].second) +
                               " -> " + std::to_string(now[i].second));
}

// Commits of an uninterrupted run, from the store's closing line in the log.
int CommitsOfAFullRun(int shard) {
    // Gives 0 when the run fails or its log lacks the closing line, which the caller's lower bound
    // on the commits then turns into a test failure.
    auto profile = tc::testing::FreshProfile("tc_kill_sweep_reference_" + std::to_string(shard));
    GameRun run = RunGame(std::string(kPlay) + " --profile " + profile.string());
    std::smatch m;
    // Removed before the result is judged, so a failed run leaves no profile behind either.
    std::filesystem::remove_all(profile);
    if (run.exitCode != 0 ||
        !std::regex_search(run.output, m, std::regex(R"(closed after ([0-9]+) commits)")))
        return 0;
    return std::stoi(m[1]);
}

class KillSweep : public ::testing::TestWithParam<int> {};

TEST_P(KillSweep, EveryKilledSaveRestartsIntoAStateUninterruptedPlayReaches) {
    const int shard = GetParam();
    const int commits = CommitsOfAFullRun(shard);
    // Static, so the tables are read once for all shards that run in the same process.
    static const Tables tables;
    ASSERT_GT(commits, 20) << "the reference run plays the first levels";
    ASSERT_GT(tables.levelDiamonds.size(), 2u);
    ASSERT_GT(tables.characterPrices.size(), 2u);

    // Rounded up so that no commit is left out. With 50 commits the length is 7: shard 0 takes 1
    // to 7, shard 6 takes 43 to 49 and shard 7 only 50. With few commits the last shard can have
    // no points of its own.
    const int length = (commits + kShards - 1) / kShards;
    const int first = shard * length + 1;
    const int last = std::min(commits, first + length - 1);
    auto profile = tc::testing::FreshProfile("tc_kill_sweep_" + std::to_string(shard));
    std::optional<Save> previous;
    int failedPoints = 0;
    // One kill point before the shard's own: its restart is what the first one is compared with.
    for (int n = std::max(1, first - 1); n <= last; ++n) {
        // Each kill point starts from an empty profile, since commit n has to be counted from the
        // start of a new game.
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        GameRun killed = RunTool(
            "env -u TC_NO_LOG_FILE TIMBERCREW_TEST_STORE_FAULT=kill-after-commit:" + std::to_string(n) + " " +
            TC_GAME_BINARY + " " + kPlay + " --profile " + profile.string());
        // A shell reports a process ended by signal 9 as 128 + 9 = 137. Any other code means that
        // the kill did not happen at this commit.
        ASSERT_EQ(killed.exitCode, 128 + 9) << "killed by the fault point: " << killed.output;
        const Save atKill = Save::Of(Dump(profile));

        // The restart runs briefly and without the bot, so the save shows what start-up makes of
        // the killed state rather than further play.
        GameRun again = RunGame("--headless --frames 120 --no-bot --profile " + profile.string());
        ASSERT_EQ(again.exitCode, 0) << again.output;
        const Save restarted = Save::Of(Dump(profile));

        std::vector<std::string> problems;
        // A save without a diamond entry counts as the starting 100, the same base the expected
        // balance uses.
        const long long diamonds = restarted.Value("Diamond", 100);
        const long long expected = tables.ExpectedDiamonds(restarted);
        if (diamonds != expected)
            problems.push_back("diamonds " + std::to_string(diamonds) + ", the balance says " +
                               std::to_string(expected));
        if (restarted.Element("ThemeLevel", 0) != restarted.Element("ThemeProgress", 0))
            problems.push_back("theme level " + std::to_string(restarted.Element("ThemeLevel", 0)) +
                               " with progress " + std::to_string(restarted.Element("ThemeProgress", 0)));
        if (restarted.Value("HasCachedGameFinishReward", 0) != 0)
            problems.push_back("a finished level is still owed after the restart");
        // The restart may add to what was saved at the kill, but must not lose any of it.
        NotBelow(restarted, atKill, "at the restart", problems);
        // A kill one commit later must not restart into less than the earlier kill did.
        if (previous)
            NotBelow(restarted, *previous, "from the previous kill point's restart", problems);
        previous = restarted;
        // Problems at the extra point before the shard's own are left out here, as that point
        // belongs to the previous shard, which reports them.
        if (n >= first && !problems.empty()) {
            ++failedPoints;
            for (const auto& problem : problems)
                ADD_FAILURE() << "killed after commit " << n << ": " << problem;
        }
    }
    std::cout << "Kill sweep shard " << shard << ": kill points " << first << "-" << last << " of " << commits
              << ", " << failedPoints << " failed\n";
    std::filesystem::remove_all(profile);
}

// The range leaves out its end, so the shards are numbered 0 to 7.
INSTANTIATE_TEST_SUITE_P(Shards, KillSweep, ::testing::Range(0, kShards));

// The start-up settlement of a level finished in a killed run, itself killed after each of the
// restart's first commits: the reward is paid once, whichever commit the kill follows.
TEST(KillSweepSettlement, ASettlementKilledAfterAnyOfItsCommitsPaysOnce) {
    static const Tables tables;
    auto profile = tc::testing::FreshProfile("tc_kill_sweep_settlement");
    for (int n = 1; n <= 6; ++n) {
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        // Killed as the first level's finish form shows: its reward is owed.
        auto timeline = tc::testing::WriteTimeline(profile, "await GameFinishForm\n+1 kill\n");
        // The exit code is not checked, because the timeline ends this run with a kill; the owed
        // flag read next shows whether it got far enough.
        RunGame("--headless --seconds 200 --no-bot --profile " + profile.string() + " --timeline " +
                timeline.string());
        ASSERT_EQ(Save::Of(Dump(profile)).Value("HasCachedGameFinishReward", 0), 1)
            << "owed before the restart";

        // This run may make fewer than n commits and end normally, so its exit code is only
        // printed with a failure and not required to be a kill.
        GameRun settling = RunTool(
            "env -u TC_NO_LOG_FILE TIMBERCREW_TEST_STORE_FAULT=kill-after-commit:" + std::to_string(n) + " " +
            TC_GAME_BINARY + " --headless --frames 200 --no-bot" + " --profile " + profile.string());
        // A third, undisturbed start completes whatever the killed settlement left open; only its
        // result is judged.
        ASSERT_EQ(RunGame("--headless --frames 120 --no-bot --profile " + profile.string()).exitCode, 0);
        const Save settled = Save::Of(Dump(profile));
        // With one level finished, the balance holds its reward once: a second payment would
        // exceed it and a lost one fall short.
        EXPECT_EQ(settled.Value("Diamond", 100), tables.ExpectedDiamonds(settled))
            << "killed after the restart's commit " << n << " (exit " << settling.exitCode << ")";
        EXPECT_EQ(settled.Element("ThemeProgress", 0), 1) << "commit " << n;
        EXPECT_EQ(settled.Element("ThemeLevel", 0), 1) << "commit " << n;
        EXPECT_EQ(settled.Value("HasCachedGameFinishReward", 0), 0) << "commit " << n;
    }
    std::filesystem::remove_all(profile);
}

} // namespace
