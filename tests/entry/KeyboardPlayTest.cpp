// The keyboard in the running game: the HUD's keys buy an upgrade through its command and open
// the merge board, Space pauses with a badge, and Tab and Enter reach and press the HUD's buttons.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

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

const std::string kHudReady = "await MainMenuForm/Background/Top/Settings\n+300 ";

fs::path Profile(const std::string& name) {
    auto profile = FreshProfile(name);
    // Past the first level, so the merge board's button shows; gold for the first speed level.
    for (auto [key, kind, value] :
         {std::tuple{"Gold", "string", "1000"}, {"FirstLevelFinished", "int", "0"}}) {
        auto set = RunTool(Tools() + " save set " + key + " " + kind + " " + value + " --profile " +
                           profile.string());
        EXPECT_EQ(set.exitCode, 0) << set.output;
    }
    return profile;
}

GameRun Play(const fs::path& profile, const std::string& timeline) {
    return RunGame("--headless --no-bot --frames 3000 --profile " + profile.string() + " --timeline " +
                   WriteTimeline(profile, timeline).string());
}

TEST(KeyboardPlay, OneBuysTheSpeedUpgradeAndMOpensTheMergeBoard) {
    auto profile = Profile("tc_keyboard_buy");
    GameRun run =
        Play(profile, kHudReady + "key 1\n+320 probe bought\n+321 key M\n+360 probe board\n+361 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto bought = ProbeView::Of(run.output, "bought");
    EXPECT_EQ(bought.TextOf("MainMenuForm/Background/Upgrades/Speed/Content/Level"), "Lv.2") << run.output;
    EXPECT_EQ(bought.TextOf("MainMenuForm/Background/Top/Gold/Amount"), "990");
    EXPECT_NE(Dump(profile).find("\nGold\tstring\t990"), std::string::npos) << "paid through the command";
    EXPECT_TRUE(ProbeView::Of(run.output, "board").Shows("CharacterMergeForm/Background/Viewer"))
        << run.output;
    fs::remove_all(profile);
}

TEST(KeyboardPlay, SpacePausesWithABadgeAndTabAndEnterPressTheGear) {
    auto profile = Profile("tc_keyboard_focus");
    // Tab order runs top to bottom: the sound button, then the gear under it.
    GameRun run =
        Play(profile, kHudReady + "key Space\n+310 probe paused\n+311 key Space\n+320 probe going\n" +
                          "+321 key Tab\n+323 key Tab\n+325 key Return\n+360 probe entered\n+361 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ProbeView::Of(run.output, "paused").TextOf("MainMenuForm/Background/Paused/Label"), "PAUSED");
    EXPECT_FALSE(ProbeView::Of(run.output, "going").Shows("MainMenuForm/Background/Paused"));
    auto entered = ProbeView::Of(run.output, "entered");
    EXPECT_EQ(entered.TextOf("SettingsForm/Body/Title"), "SETTINGS") << run.output;
    EXPECT_TRUE(entered.Shows("MainMenuForm/Background/Top/Sound")) << "the sound button was not pressed";
    EXPECT_EQ(Dump(profile).find("Sound.MusicMuted\tint\t1"), std::string::npos);
    fs::remove_all(profile);
}

} // namespace
