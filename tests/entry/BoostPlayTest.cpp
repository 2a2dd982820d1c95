// The timed boosts played by the built game: double coin's pay, double speed's effect on the two
// kinds of worker, a game killed mid-boost resuming at the next level start, and in the window the
// double-coin button's reward video.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace tc::testing;

// Theme arrays are a type byte and five little-endian ints, in Base64: 9 for theme 0 (its tenth
// level, long enough with the starting crew for a whole boost).
constexpr const char* kTenthLevel = "AQkAAAAAAAAAAAAAAAAAAAAAAAAA";
// Where the controls are (reference pixels, origin bottom left).
constexpr const char* kDoubleCoinButton = "82 680";
constexpr const char* kColumnTopPlace = "624 760";
constexpr const char* kOverlayClose = "360 490";
const std::string kDoubleCoin = "MainMenuForm/Background/DoubleCoin";

std::filesystem::path Profile(const std::string& name, const std::vector<std::string>& keys) {
    auto profile = FreshProfile(name);
    for (const std::string& key : keys)
        EXPECT_EQ(RunTool(Tools() + " save set " + key + " --profile " + profile.string()).exitCode, 0)
            << key;
    return profile;
}

std::string Key(const std::string& dump, const std::string& key) {
    std::smatch match;
    return std::regex_search(dump, match, std::regex("\n" + key + "\t[a-z]+\t([^\n]*)")) ? match[1].str()
                                                                                         : "";
}

// The first number after the pattern in a report, or -1.
double Figure(const std::string& output, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(output, m, std::regex(pattern + R"(([0-9]+(?:\.[0-9]+)?))")) ? std::stod(m[1])
                                                                                          : -1;
}

// Every delivery under double coin pays the level's gold per log twice, and that gold is saved.
TEST(BoostPlay, DoubleCoinPaysTwiceTheGoldPerLogAndTheSaveHoldsIt) {
    auto plainProfile = Profile("tc_boost_coin_plain", {});
    GameRun plain = RunGame("--headless --no-bot --seconds 40 --profile " + plainProfile.string());
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    const double logs = Figure(plain.output, "Logs delivered: "),
                 gold = Figure(plain.output, "Gold earned: ");
    ASSERT_GT(logs, 0) << plain.output;
    const double goldPerLog = gold / logs;
    EXPECT_EQ(goldPerLog, static_cast<double>(static_cast<std::int64_t>(goldPerLog))) << plain.output;

    auto coinProfile = Profile("tc_boost_coin_double", {"DoubleRemainSeconds float 300"});
    GameRun coin = RunGame("--headless --no-bot --seconds 40 --profile " + coinProfile.string());
    ASSERT_EQ(coin.exitCode, 0) << coin.output;
    EXPECT_NE(coin.output.find("Resuming the double-coin boost with 300.0 s left."), std::string::npos);
    const double coinLogs = Figure(coin.output, "Under double coin: ");
    ASSERT_GT(coinLogs, 0) << coin.output;
    EXPECT_EQ(Figure(coin.output, "Logs delivered: "), coinLogs) << "the whole run was under double coin";
    EXPECT_EQ(Figure(coin.output, "logs paid "), coinLogs * goldPerLog * 2) << coin.output;
    EXPECT_EQ(std::stod(Key(Dump(coinProfile), "Gold")), coinLogs * goldPerLog * 2);
    // The boost runs from the crew's first steps, a few seconds into the run.
    const double left = std::stod(Key(Dump(coinProfile), "DoubleRemainSeconds"));
    EXPECT_GE(left, 300.0 - 40.0);
    EXPECT_LT(left, 300.0 - 30.0);
    std::filesystem::remove_all(plainProfile);
    std::filesystem::remove_all(coinProfile);
}

// The same squad of four out with and without double speed: the regular workers run twice as
// fast, the squad as before.
TEST(BoostPlay, DoubleSpeedDoublesTheRegularWorkersAndNotTheSquad) {
    auto speed = [](const std::string& output, const char* kind) {
        return Figure(output, std::string("Worker top speed now: .*") + kind + " ");
    };
    auto plainProfile = Profile("tc_boost_speed_plain", {"RemainSquadCound int 4"});
    GameRun plain = RunGame("--headless --no-bot --seconds 12 --profile " + plainProfile.string());
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    auto fastProfile =
        Profile("tc_boost_speed_double", {"RemainSquadCound int 4", "DoubleSpeedRemainSeconds float 300"});
    GameRun fast = RunGame("--headless --no-bot --seconds 12 --profile " + fastProfile.string());
    ASSERT_EQ(fast.exitCode, 0) << fast.output;
    for (const GameRun* run : {&plain, &fast}) {
        EXPECT_NE(run->output.find("(4 squad members this level)"), std::string::npos) << run->output;
        EXPECT_NE(run->output.find("Resuming the squad with 4 members still to deliver."), std::string::npos);
    }
    ASSERT_GT(speed(plain.output, "regular"), 0) << plain.output;
    EXPECT_DOUBLE_EQ(speed(fast.output, "regular"), 2 * speed(plain.output, "regular")) << fast.output;
    ASSERT_GT(speed(plain.output, "squad"), 0) << plain.output;
    EXPECT_DOUBLE_EQ(speed(fast.output, "squad"), speed(plain.output, "squad")) << fast.output;
    std::filesystem::remove_all(plainProfile);
    std::filesystem::remove_all(fastProfile);
}

// A squad larger than the first levels' forests: the trees run out before every member has
// delivered, the level ends, and each next level start sends out exactly the members left over.
TEST(BoostPlay, ASquadCutShortByTheLevelsEndComesBackWithTheMembersLeft) {
    auto profile = Profile("tc_boost_squad_levels", {"RemainSquadCound int 40"});
    GameRun run = RunGame("--headless --seconds 150 --profile " + profile.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<int> resumed;
    const std::regex pair(
        R"(Resuming the squad with ([0-9]+) members still to deliver\.\n.*The squad comes out: ([0-9]+) members\.)");
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), pair);
         it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1], (*it)[2]) << "the stored members come out, not a new squad";
        resumed.push_back(std::stoi((*it)[1]));
    }
    ASSERT_GE(resumed.size(), 2u) << run.output;
    EXPECT_EQ(resumed.front(), 40);
    for (std::size_t i = 1; i < resumed.size(); ++i) {
        EXPECT_LT(resumed[i], resumed[i - 1]) << "some delivered before the level ended";
        EXPECT_GT(resumed[i], 0);
    }
    EXPECT_GE(Figure(run.output, "Levels started: [0-9]+, finished: "),
              static_cast<double>(resumed.size() - 1));
    EXPECT_EQ(Figure(run.output, "Boosts bought: double coin 0, double speed 0, squad "), 0) << "none bought";
    std::filesystem::remove_all(profile);
}

// Double speed bought from the column for a video; the game is killed with 12.7 s of it left.
// The save keeps at most a second more, and the next start resumes that.
TEST(BoostPlay, KilledWithDoubleSpeedLeftTheNextLevelStartResumesItWithinASecondAbove) {
    auto profile = Profile("tc_boost_speed_kill", {std::string("ThemeLevel string ") + kTenthLevel,
                                                   std::string("ThemeProgress string ") + kTenthLevel,
                                                   "FirstLevelFinished int 1", "AlreadyRated int 1"});
    // 60 s bought, 47.3 s played.
    const std::string timeline = std::string() + "await RightColumn/DoubleSpeed/Body/VideoFace/Icon\n" +
                                 "+30 click " + kColumnTopPlace + "\n" +
                                 "await RightColumn/DoubleSpeed/Body/BoostFace\n" + "+2838 kill\n";
    const std::string log = " --event-log " + (profile / "events.log").string();
    GameRun killed =
        RunGame("--headless --no-bot --videos watched --seconds 300 --profile " + profile.string() +
                " --timeline " + WriteTimeline(profile, timeline).string() + log);
    ASSERT_EQ(killed.exitCode, 128 + 9) << killed.output;
    // The event log has the purchase once; the resumed boost below is no new one.
    auto boostLines = [&] {
        std::ifstream in(profile / "events.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.find(" boost ") != std::string::npos)
                lines.push_back(line.substr(line.find(" boost ") + 1));
        return lines;
    };
    EXPECT_EQ(boostLines(), std::vector<std::string>{"boost double-speed"});
    const double saved = std::stod(Key(Dump(profile), "DoubleSpeedRemainSeconds"));
    EXPECT_GE(saved, 12.7);
    EXPECT_LE(saved, 12.7 + 1.0);

    GameRun resumed = RunGame(
        "--headless --no-bot --seconds 5 --profile " + profile.string() + " --timeline " +
        WriteTimeline(profile, "await RightColumn/DoubleSpeed/Body/BoostFace\n+1 probe on\n").string() + log);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_EQ(boostLines(), std::vector<std::string>{"boost double-speed"});
    EXPECT_EQ(Figure(resumed.output, "Resuming the double-speed boost with "), saved) << resumed.output;
    auto on = ProbeView::Of(resumed.output, "on");
    ASSERT_TRUE(on.Found()) << resumed.output;
    EXPECT_EQ(on.TextOf("RightColumn/DoubleSpeed/Body/BoostFace/Seconds"), "0:" + std::to_string(int(saved)));
    std::filesystem::remove_all(profile);
}

// In the window the double-coin button opens the desktop host's reward video; closing it after
// the countdown starts the boost, whose button shows its countdown and takes no click.
TEST(BoostPlay, InTheWindowTheDoubleCoinVideoStartsTheBoost) {
    std::string prefix = WindowedPrefix();
    if (prefix == "-")
        GTEST_SKIP() << "no display and no xvfb-run (scripts/install-deps.sh installs it)";
    auto profile = FreshProfile("tc_boost_window");
    auto shot = profile / "boost.png";
    const std::string timeline =
        "await " + kDoubleCoin + "/Body/VideoFace/Icon\n+60 probe offered\n+61 click " + kDoubleCoinButton +
        "\nawait HostOverlay/Panel/Close/Button\n+5 probe video\n" + "+200 click " + kOverlayClose +
        "\nawait !HostOverlay\n+60 probe running\n" + "+61 screenshot " + shot.string() + "\n+62 click " +
        kDoubleCoinButton + "\n+90 probe clicked\n+91 quit\n";
    GameRun run = RunTool("env -u TC_NO_LOG_FILE ASAN_OPTIONS=detect_leaks=0 " + prefix + TC_GAME_BINARY +
                          " --profile " + profile.string() + " --timeline " +
                          WriteTimeline(profile, timeline).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.output.find("still waiting"), std::string::npos) << run.output;

    auto offered = ProbeView::Of(run.output, "offered");
    EXPECT_EQ(offered.TextOf(kDoubleCoin + "/Label"), "2X COINS");
    EXPECT_FALSE(offered.Find(kDoubleCoin)->buttonOff);
    EXPECT_EQ(ProbeView::Of(run.output, "video").TextOf("HostOverlay/Panel/Title/Label"), "REWARD VIDEO");
    auto running = ProbeView::Of(run.output, "running");
    ASSERT_TRUE(running.Shows(kDoubleCoin + "/Body/BoostFace")) << run.output;
    EXPECT_FALSE(running.Shows(kDoubleCoin + "/Body/VideoFace"));
    EXPECT_EQ(running.TextOf(kDoubleCoin + "/Body/BoostFace/Seconds"), "1:29");
    EXPECT_TRUE(running.Find(kDoubleCoin)->buttonOff) << "a running double coin can't be bought";
    EXPECT_FALSE(ProbeView::Of(run.output, "clicked").Shows("HostOverlay")) << "the click asked for no video";
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    const double left = std::stod(Key(Dump(profile), "DoubleRemainSeconds"));
    EXPECT_GE(left, 87.0);
    EXPECT_LE(left, 89.0);
    std::filesystem::remove_all(profile);
}

} // namespace
