// The first theme's boss level played by the built game: to its end, killed between the boss's
// death and the payment of its reward or between the payment and the level's end, and restarted
// during its boss stage.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>

namespace {

using tc::testing::Dump;
using tc::testing::FreshProfile;
using tc::testing::GameRun;
using tc::testing::RunGame;
using tc::testing::RunTool;
using tc::testing::WriteTimeline;

// Theme arrays are a type byte and five little-endian ints, in Base64: 14 for theme 0 (its boss
// level), 7 (eight workers with the first character).
constexpr const char* kBossLevel = "AQ4AAAAAAAAAAAAAAAAAAAAAAAAA";
constexpr const char* kCountLevel7 = "AQcAAAAAAAAAAAAAAAAAAAAAAAAA";
constexpr std::int64_t kBossReward = 1592;
constexpr const char* kBossBar = "MainMenuForm/Background/BossHPBar";

std::filesystem::path BossProfile(const std::string& name) {
    auto profile = FreshProfile(name);
    for (const std::string& key :
         {std::string("ThemeLevel string ") + kBossLevel, std::string("ThemeProgress string ") + kBossLevel,
          std::string("CountLevel string ") + kCountLevel7, std::string("AlreadyRated int 1"),
          std::string("FirstLevelFinished int 1")})
        EXPECT_EQ(
            RunTool(tc::testing::Tools() + " save set " + key + " --profile " + profile.string()).exitCode,
            0);
    return profile;
}

std::string Key(const std::string& dump, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(dump, match, std::regex("\n" + key + "\t[a-z]+\t([^\n]*)")))
        return "";
    return match[1];
}

std::int64_t Gold(const std::filesystem::path& profile) {
    const std::string gold = Key(Dump(profile), "Gold");
    return gold.empty() ? -1 : std::stoll(gold);
}

TEST(BossLevelPlay, PlaysToItsEndAndPaysTheRewardOnce) {
    auto profile = BossProfile("tc_boss_level_end");
    GameRun run = RunGame("--headless --seconds 240 --profile " + profile.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(", finished: 1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Boss rewards paid: 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Boss fight 1 took"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Stalls: none"), std::string::npos) << run.output;
    // The theme's last level opens the map, where the bot buys the next theme.
    EXPECT_NE(run.output.find("Themes bought: 1"), std::string::npos) << run.output;
    std::smatch earned, now;
    ASSERT_TRUE(std::regex_search(run.output, earned, std::regex(R"(Gold earned: ([0-9]+))")));
    ASSERT_TRUE(std::regex_search(run.output, now, std::regex(R"(Gold now: ([0-9]+))")));
    EXPECT_EQ(Gold(profile), std::stoll(now[1]));
    EXPECT_GT(std::stoll(earned[1]), kBossReward);
    EXPECT_EQ(Key(Dump(profile), "HasCachedBossReward"), "0");
    std::filesystem::remove_all(profile);
}

TEST(BossLevelPlay, KilledBetweenTheDeathAndThePaymentTheNextStartPaysOnceAndGoesOn) {
    auto profile = BossProfile("tc_boss_level_kill");
    // The bar shows with the first hit and goes with the death; the first coin pays 4 s later.
    auto timeline =
        WriteTimeline(profile, std::string("await ") + kBossBar + "\nawait !" + kBossBar + "\n+60 kill\n");
    GameRun killed = RunGame("--headless --seconds 240 --profile " + profile.string() + " --timeline " +
                             timeline.string());
    ASSERT_EQ(killed.exitCode, 128 + 9) << killed.output;
    std::string dump = Dump(profile);
    EXPECT_EQ(Key(dump, "HasCachedBossReward"), "1") << dump;
    const std::int64_t before = Gold(profile);

    // Without the bot, which would spend the reward on the next theme once the map opens.
    GameRun again = RunGame("--headless --frames 600 --no-bot --profile " + profile.string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("Settling level 14 finished in an earlier run."), std::string::npos)
        << again.output;
    dump = Dump(profile);
    EXPECT_EQ(Gold(profile), before + kBossReward) << dump;
    EXPECT_EQ(Key(dump, "HasCachedBossReward"), "0");
    EXPECT_NE(Key(dump, "ThemeLevel"), kBossLevel) << "play went on past the boss level";

    GameRun third = RunGame("--headless --frames 60 --profile " + profile.string());
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(third.output.find("Settling level"), std::string::npos) << "paid once: " << third.output;
    std::filesystem::remove_all(profile);
}

// Killed once the boss's coins have paid and before the level's end: the next start settles the
// won level, and the boss is neither fought nor paid again.
TEST(BossLevelPlay, KilledBetweenThePaymentAndTheLevelEndTheBossIsPaidOnce) {
    auto profile = BossProfile("tc_boss_level_paid_kill");
    const auto log = profile / "events.log";
    auto timeline =
        WriteTimeline(profile, std::string("await ") + kBossBar + "\nawait !" + kBossBar + "\n+264 kill\n");
    GameRun killed = RunGame("--headless --seconds 240 --profile " + profile.string() + " --timeline " +
                             timeline.string() + " --event-log " + log.string());
    ASSERT_EQ(killed.exitCode, 128 + 9) << killed.output;
    auto count = [&](const std::string& what) {
        std::ifstream in(log);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find(what) != std::string::npos;
        return n;
    };
    ASSERT_EQ(count(" pay boss "), 1) << "killed after the payment";
    ASSERT_EQ(count(" level-end "), 0) << "and before the level's end";
    const std::int64_t paid = Gold(profile);

    GameRun again = RunGame("--headless --frames 600 --no-bot --profile " + profile.string() +
                            " --event-log " + log.string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("Settling level 14 finished in an earlier run."), std::string::npos)
        << again.output;
    EXPECT_EQ(count(" pay boss "), 1) << "paid once";
    EXPECT_EQ(count(" pay finish g=14 amount="), 1) << "the level's diamonds settled";
    EXPECT_EQ(Gold(profile), paid) << Dump(profile);
    EXPECT_NE(Key(Dump(profile), "ThemeLevel"), kBossLevel) << "play went on past the boss level";
    std::filesystem::remove_all(profile);
}

TEST(BossLevelPlay, ARestartDuringTheBossStageResumesItWithWorkersThatFight) {
    auto profile = BossProfile("tc_boss_level_restart");
    // 15 s into the fight the last logs are in the truck: nothing but the boss is left.
    auto timeline = WriteTimeline(profile, std::string("await ") + kBossBar + "\n+900 kill\n");
    GameRun killed = RunGame("--headless --seconds 240 --profile " + profile.string() + " --timeline " +
                             timeline.string());
    ASSERT_EQ(killed.exitCode, 128 + 9) << killed.output;
    std::string dump = Dump(profile);
    ASSERT_EQ(Key(dump, "ThemeBossStageState"), "AgUAAAAB") << dump;
    // Every one of the level's 27 logs delivered.
    ASSERT_EQ(Key(dump, "ThemeNormalTreeProgress"), "ARsAAAAAAAAAAAAAAAAAAAAAAAAA") << dump;
    EXPECT_NE(Key(dump, "HasCachedBossReward"), "1");

    GameRun resumed = RunGame("--headless --seconds 120 --profile " + profile.string());
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_NE(resumed.output.find("Boss rewards paid: 1"), std::string::npos) << resumed.output;
    EXPECT_NE(resumed.output.find("Boss fight 1 took"), std::string::npos) << resumed.output;
    std::filesystem::remove_all(profile);
}

} // namespace
