// The debug panel played end to end in the window (under Xvfb when there is no display): F1
// shows it, clicks at its controls' fixed places add gold and jump to the third level, the save
// has both, and the next start plays that level with that gold.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using namespace tc::testing;

// The panel's controls (reference pixels, origin bottom left).
constexpr const char* kAddMillionGold = "364 1069";
constexpr const char* kNextLevelNumber = "231 919";
constexpr const char* kJumpToLevel = "332 919";
constexpr const char* kWorkerStates = "44 749";

std::string Saved(const std::string& dump, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(dump, m, std::regex(pattern)) ? std::string(m[1]) : "";
}

TEST(DebugPanelPlay, F1AndClicksOnThePanelAddGoldAndJumpToTheThirdLevelWhichTheNextStartPlays) {
    std::string prefix = WindowedPrefix();
    if (prefix == "-")
        GTEST_SKIP() << "no display and no xvfb-run (scripts/install-deps.sh installs it)";
    auto profile = FreshProfile("tc_debug_panel_window");
    auto shot = profile / "panel.png";
    std::string timeline = std::string() + "await MainMenuForm/Background/Top/Diamond/Amount\n" +
                           "+30 key F1\n" + "+40 click " + kAddMillionGold + "\n" + "+50 click " +
                           kNextLevelNumber + "\n" + "+60 click " + kNextLevelNumber + "\n" + "+70 click " +
                           kJumpToLevel + "\n" + "+80 click " + kWorkerStates + "\n" + "+200 screenshot " +
                           shot.string() + "\n" + "+201 quit\n";
    // The GL driver's allocations at exit are not the game's.
    GameRun run = RunTool("env -u TC_NO_LOG_FILE ASAN_OPTIONS=detect_leaks=0 " + prefix + TC_GAME_BINARY +
                          " --debug --profile " + profile.string() + " --timeline " +
                          WriteTimeline(profile, timeline).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.output.find("still waiting"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Debug panel: jump to level 3 of theme 1"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));

    // A fresh profile earns nothing like a million in these few seconds: the gold is the panel's.
    std::string dump = Dump(profile);
    std::string gold = Saved(dump, "\nGold\tstring\t([0-9]+)");
    ASSERT_FALSE(gold.empty()) << dump;
    EXPECT_GE(std::stoll(gold), 1'000'000) << dump;
    EXPECT_LT(std::stoll(gold), 1'001'000) << dump;
    EXPECT_EQ(Saved(dump, "\nThemeLevel\tstring\t[^\n]*\n\t= \\[([0-9]+)"), "2") << dump;

    GameRun next = RunGame("--headless --no-bot --frames 120 --profile " + profile.string());
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("Gold now: " + gold + ", diamonds: "), std::string::npos) << next.output;
    EXPECT_NE(next.output.find("level 3 of theme 1"), std::string::npos) << next.output;
    std::filesystem::remove_all(profile);
}

// Without --debug the panel does not exist: F1 and clicks at its places change nothing of it.
TEST(DebugPanelPlay, WithoutTheOptionF1ShowsNoPanel) {
    std::string prefix = WindowedPrefix();
    if (prefix == "-")
        GTEST_SKIP() << "no display and no xvfb-run (scripts/install-deps.sh installs it)";
    auto profile = FreshProfile("tc_debug_panel_off");
    std::string timeline = std::string() + "await MainMenuForm/Background/Top/Diamond/Amount\n" +
                           "+30 key F1\n" + "+40 click " + kAddMillionGold + "\n" + "+60 quit\n";
    GameRun run = RunTool("env -u TC_NO_LOG_FILE ASAN_OPTIONS=detect_leaks=0 " + prefix + TC_GAME_BINARY +
                          " --profile " + profile.string() + " --timeline " +
                          WriteTimeline(profile, timeline).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string gold = Saved(Dump(profile), "\nGold\tstring\t([0-9]+)");
    EXPECT_TRUE(gold.empty() || std::stoll(gold) < 1'000'000) << gold;
    std::filesystem::remove_all(profile);
}

} // namespace
