/*
 * Starts the game as a separate process with options, timelines or tables it has to refuse, then
 * checks the exit code, the printed message and that no profile folder appeared. Bad options and
 * timelines are rows of one parameterized test, while the empty profile and the unplayable tables
 * have tests of their own because they need a changed environment. Folders are deleted before a
 * run as well as after it: a profile left by an earlier run would fail the final check that none
 * exists.
 */
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using tc::testing::GameRun;
using tc::testing::RunGame;

// An option or timeline the game cannot run as asked: a message naming what is wrong, a
// non-zero exit, and the profile folder never created.
struct BadInput {
    // Becomes both the test's name and part of its folder names, so it has to be unique among the
    // rows and made of letters and digits only.
    const char* name;
    std::string args; // "{files}" stands for a folder of prepared timeline files
    // Searched for as a substring of the whole output, so a row may give just the part of the
    // message that matters.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name;
// without it the struct would be dumped as raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class BadCommandLine : public testing::TestWithParam<BadInput> {};

// The timeline files the cases name, in a folder of the case's own (ctest runs cases at once).
fs::path PrepareFiles(const std::string& name) {
    const fs::path files = fs::temp_directory_path() / ("tc_command_line_files_" + name);
    fs::remove_all(files);
    fs::create_directories(files);
    ::mkfifo((files / "fifo").c_str(), 0600);
    // One below the largest signed 64-bit integer, so the number itself still fits and the refusal
    // has to come from the frame limit. The temporary stream closes at the end of the statement,
    // so the file is complete before the game reads it.
    std::ofstream(files / "overflow.timeline") << "9223372036854775806 click 1 1\n";
    std::ofstream(files / "drag.timeline") << "1 drag 0 0 10 10 2147483647\n";
    return files;
}

TEST_P(BadCommandLine, IsRefusedWithAMessageBeforeTheProfileIsTouched) {
    const BadInput& c = GetParam();
    const fs::path profile = fs::temp_directory_path() / ("tc_command_line_" + std::string(c.name));
    fs::remove_all(profile);
    const fs::path files = PrepareFiles(c.name);
    std::string args = c.args;
    // 7 is the length of "{files}". Only the first occurrence is replaced, and rows without it run
    // unchanged.
    if (auto at = args.find("{files}"); at != std::string::npos)
        args.replace(at, 7, files.string());
    GameRun run = RunGame("--headless " + args + " --profile " + profile.string());
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_LT(run.output.size(), 400u) << "a short message, no bound hundreds of digits long";
    EXPECT_FALSE(fs::exists(profile));
    fs::remove_all(files);
}

// Some rows sit just past a limit: 1000000001 frames against a bound of 1000000000, and seed
// 18446744073709551616, which is 2^64 and so one more than an unsigned 64-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Game, BadCommandLine,
    testing::Values(
        BadInput{"SecondsNaN", "--seconds nan", "'nan' is not a number of seconds from 0 to 16666666"},
        BadInput{"SecondsInf", "--seconds inf", "'inf' is not a number of seconds"},
        BadInput{"SecondsHuge", "--seconds 1e300", "'1e300' is not a number of seconds"},
        BadInput{"FramesHuge", "--frames 1e30",
                 "'1e30' is not a whole number of frames from 0 to 1000000000"},
        BadInput{"FramesPastTheBound", "--frames 1000000001", "is not a whole number of frames"},
        BadInput{"SeedTooBig", "--seed 18446744073709551616", "is not a seed: a whole number from 0 to"},
        BadInput{"SeedNegative", "--seed -1", "'-1' is not a seed"},
        BadInput{"ScreenshotHeadless", "--screenshot shot.png",
                 "need the window, and a --headless run has none"},
        BadInput{"ScreenshotFrameHeadless", "--screenshot-frame 5", "need the window"},
        BadInput{"TimelineDevZero", "--timeline /dev/zero", "/dev/zero is not a regular file"},
        BadInput{"TimelineFifo", "--timeline {files}/fifo", "fifo is not a regular file"},
        BadInput{"TimelineMissing", "--timeline {files}/missing", "can't open"},
        BadInput{"TimelineFrameOverflow", "--timeline {files}/overflow.timeline",
                 "line 1: frame 9223372036854775806 is past the last frame a timeline can name"},
        BadInput{"TimelineHugeDrag", "--timeline {files}/drag.timeline",
                 "line 1: a drag lasts at most 36000 frames"},
        BadInput{"VideosUnknown", "--videos some", "--videos"},
        BadInput{"VideosWithoutTheScriptedHost", "--host desktop --videos watched",
                 "--videos plays the scripted host's videos"}),
    [](const auto& info) { return std::string(info.param.name); });

// XDG_DATA_HOME points at a folder that the test never creates, so a game that took the empty
// value as "use the default profile" would give itself away by creating it.
TEST(GameCommandLine, AnEmptyProfileIsRefusedAndTheDefaultProfileStaysUntouched) {
    const fs::path home = fs::temp_directory_path() / "tc_command_line_empty_profile";
    fs::remove_all(home);
    GameRun run = tc::testing::RunTool("env -u TC_NO_LOG_FILE XDG_DATA_HOME=" + home.string() + " " +
                                       std::string(TC_GAME_BINARY) + " --headless --frames 5 --profile ''");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--profile needs a folder"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(home));
}

TEST(GameCommandLine, TablesTheGameCannotPlayStopItWithTheFindings) {
    // Both faults go into one copy of the tables, so the run also shows that the first finding
    // does not hide the second.
    const fs::path assets = fs::temp_directory_path() / "tc_command_line_unplayable_assets";
    const fs::path profile = fs::temp_directory_path() / "tc_command_line_unplayable_profile";
    fs::remove_all(assets);
    fs::remove_all(profile);
    fs::create_directories(assets);
    fs::copy(fs::path(TC_ASSETS_DIR) / "Data", assets / "Data", fs::copy_options::recursive);
    fs::remove(assets / "Data" / "Music.csv");
    const fs::path feller = assets / "Data" / "Feller.csv";
    std::stringstream text;
    text << std::ifstream(feller).rdbuf();
    std::string s = text.str();
    const std::string from = "*,20001,20,character_01,3,3,";
    // Stops here if the row has changed in the shipped table; otherwise replace would be given
    // npos and throw.
    ASSERT_NE(s.find(from), std::string::npos);
    // Turns the sixth field from 3 to 0, just under the minimum of 1 that the expected finding
    // names.
    s.replace(s.find(from), from.size(), "*,20001,20,character_01,3,0,");
    std::ofstream(feller, std::ios::trunc) << s;

    GameRun run = tc::testing::RunTool("env -u TC_NO_LOG_FILE TC_ASSETS_DIR=" + assets.string() + " " +
                                       std::string(TC_GAME_BINARY) + " --headless --frames 5 --profile " +
                                       profile.string());
    // An exact code, unlike the plain non-zero asked of bad options, so another kind of failure
    // can't pass for this one.
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("Feller row 20001 field workers: 0 is below 1"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Music: missing from the override folder"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(profile));
    fs::remove_all(assets);
}

} // namespace
