#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tc::testing::FreshProfile;
using tc::testing::GameRun;
using tc::testing::RunGame;
using tc::testing::RunTool;
using tc::testing::Tools;

// A profile as a player leaves it: save keys written with the save tool, and optionally some
// play before the start under test.
struct StartCase {
    const char* name;
    // "KEY KIND VALUE" for `timbercrew-tools save set`.
    std::vector<std::string> keys;
    double playSecondsFirst;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

// Theme arrays are a type byte and five little-endian ints, in Base64.
const StartCase kStarts[] = {
    {"fresh", {}, 0},
    {"third level, rating due",
     {"ThemeLevel string AQIAAAAAAAAAAAAAAAAAAAAAAAAA", "ThemeProgress string AQIAAAAAAAAAAAAAAAAAAAAAAAAA",
      "FirstLevelFinished int 1"},
     0},
    {"finished level not yet paid",
     {"ThemeLevel string AQEAAAAAAAAAAAAAAAAAAAAAAAAA", "HasCachedGameFinishReward int 1",
      "FirstLevelFinished int 1"},
     0},
    {"boss level in its boss stage",
     {"ThemeLevel string AQ4AAAAAAAAAAAAAAAAAAAAAAAAA", "ThemeProgress string AQ4AAAAAAAAAAAAAAAAAAAAAAAAA",
      "ThemeBossStageState string AgUAAAAB", "FirstLevelFinished int 1", "ShowCraftButton int 1"},
     0},
    {"big crew", {"CountLevel string AQgAAAAAAAAAAAAAAAAAAAAAAAAA", "Gold string 100000"}, 0},
    {"second theme", {"CurrentTheme int 1", "MaxUnlockedTheme int 1", "FirstLevelFinished int 1"}, 0},
    {"left by play", {}, 150},
};

// The error lines of a run: "[E]" on the console, error level in the profile's log.
std::string ErrorLines(const std::string& output, const std::filesystem::path& profile) {
    std::string errors;
    std::istringstream console(output);
    for (std::string line; std::getline(console, line);)
        if (line.rfind("[E]", 0) == 0 || line.find("ERROR") != std::string::npos)
            errors += "console: " + line + "\n";
    std::ifstream log(profile / "timbercrew.log");
    for (std::string line; std::getline(log, line);)
        if (line.find("[error]") != std::string::npos || line.find("[critical]") != std::string::npos)
            errors += "log: " + line + "\n";
    return errors;
}

std::string Slug(const std::string& name) {
    std::string slug = name;
    for (char& ch : slug)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return slug;
}

class StartLogTest : public ::testing::TestWithParam<StartCase> {
protected:
    std::filesystem::path Prepare(const std::string& tag) {
        const StartCase& c = GetParam();
        auto profile = FreshProfile("tc_start_log_" + tag + "_" + Slug(c.name));
        for (const auto& key : c.keys) {
            GameRun set = RunTool(Tools() + " save set " + key + " --profile " + profile.string());
            EXPECT_EQ(set.exitCode, 0) << key << ": " << set.output;
        }
        if (c.playSecondsFirst > 0) {
            GameRun play = RunGame("--headless --autobuy --seconds " + std::to_string(c.playSecondsFirst) +
                                   " --profile " + profile.string());
            EXPECT_EQ(play.exitCode, 0) << play.output;
        }
        // Only the start under test writes the log that is read.
        std::filesystem::remove(profile / "timbercrew.log");
        return profile;
    }
};

TEST_P(StartLogTest, AHeadlessStartLogsNoError) {
    auto profile = Prepare("headless");
    // The bot and the upgrade buyer look at the forms from the first frame on.
    GameRun run = RunGame("--headless --autobuy --seconds 8 --profile " + profile.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(profile / "timbercrew.log"));
    EXPECT_EQ(ErrorLines(run.output, profile), "");
    std::filesystem::remove_all(profile);
}

class WindowedStartLogTest : public StartLogTest {};

TEST_P(WindowedStartLogTest, AWindowedStartLogsNoError) {
    if (RunTool("command -v xvfb-run").exitCode != 0)
        GTEST_SKIP() << "needs xvfb-run";
    auto profile = Prepare("windowed");
    GameRun run = RunTool("env -u TC_NO_LOG_FILE ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 "
                          "720x1280x24\" " +
                          std::string(TC_GAME_BINARY) + " --frames 180 --profile " + profile.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(profile / "timbercrew.log"));
    EXPECT_EQ(ErrorLines(run.output, profile), "");
    std::filesystem::remove_all(profile);
}

std::string CaseName(const ::testing::TestParamInfo<StartCase>& info) {
    return Slug(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(FreshAndMidPlayProfiles, StartLogTest, ::testing::ValuesIn(kStarts), CaseName);
// A window is slower to start: the fresh profile and one in the middle of play.
INSTANTIATE_TEST_SUITE_P(FreshAndMidPlayProfiles, WindowedStartLogTest,
                         ::testing::Values(kStarts[0], kStarts[1]), CaseName);

} // namespace
