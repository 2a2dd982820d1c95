// The statistics counted as play happens: after a played stretch they agree with what the
// headless report saw, and the statistics screen shows them.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using tc::testing::Dump;
using tc::testing::FreshProfile;
using tc::testing::GameRun;
using tc::testing::ProbeView;
using tc::testing::RunGame;
using tc::testing::RunTool;
using tc::testing::Tools;
using tc::testing::WriteTimeline;

std::string Match(const std::string& text, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? std::string(m[1]) : "<none>";
}

TEST(StatisticsPlay, CountedAsPlayHappensAndShownOnTheStatisticsScreen) {
    auto profile = FreshProfile("tc_statistics_play");
    // The profile stays on disk after this process ends, so the saved counters can be read by Dump
    // and later by a second run.
    GameRun played = RunGame("--headless --seconds 240 --autobuy --profile " + profile.string());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string dump = Dump(profile);
    const std::string finished = Match(played.output, R"(finished: ([0-9]+))");
    // With zero finished levels the comparisons below would hold between untouched counters and
    // prove nothing.
    ASSERT_NE(finished, "0") << played.output;
    EXPECT_EQ(Match(dump, "\nStats.LevelsFinished\tint\t([0-9]+)"), finished) << dump;
    EXPECT_EQ(Match(dump, "\nStats.GoldEarned\tstring\t([0-9]+)"),
              Match(played.output, R"(Gold earned: ([0-9]+))"));
    // The whole run is played in theme 0, so that theme's gold must equal the total.
    EXPECT_EQ(Match(dump, "\nStats.Theme0.GoldEarned\tstring\t([0-9]+)"),
              Match(dump, "\nStats.GoldEarned\tstring\t([0-9]+)"));
    EXPECT_EQ(Match(dump, "\nStats.LogsDelivered\tstring\t([0-9]+)"),
              Match(played.output, R"(Logs delivered: ([0-9]+))"));
    const int seconds = std::stoi(Match(dump, "\nStats.SecondsPlayed\tint\t([0-9]+)"));
    EXPECT_GE(seconds, 230);
    EXPECT_LE(seconds, 240);

    // No rating prompt over the screen.
    ASSERT_EQ(RunTool(Tools() + " save set AlreadyRated int 0 --profile " + profile.string()).exitCode, 0);
    // The second run opens the same profile with the bot off, so the screen is filled from the
    // saved counters.
    GameRun shown =
        RunGame("--headless --no-bot --frames 3000 --profile " + profile.string() + " --timeline " +
                WriteTimeline(profile, "await MainMenuForm/Background/Top/Settings\n+300 click 662 1134\n"
                                       "+340 click 360 110\n+380 probe stats\n+381 quit\n")
                    .string());
    auto stats = ProbeView::Of(shown.output, "stats");
    const std::string values = stats.TextOf("StatisticsForm/Body/Values");
    // Four backslashes in the literal are two in the regex, which match one real backslash: the
    // probe prints a line break as the two characters \n. A text starting "3 min 58 s\n7\n" passes
    // when 7 levels were finished.
    EXPECT_TRUE(std::regex_search(values, std::regex("^[0-9]+ min [0-9]{2} s\\\\n" + finished + "\\\\n")))
        << values << "\n"
        << shown.output;
    fs::remove_all(profile);
}

} // namespace
