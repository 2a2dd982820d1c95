// The settings screen in the running game: opened by the HUD's gear and by F2, a setting saved
// at once and in effect on the HUD and at the next start, and an import from the settings that
// starts the game again on the imported save.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// Where the HUD's gear and the settings' controls are (screen pixels, origin bottom left).
constexpr const char* kGear = "662 1134";
// Written as the two operands of a timeline click, to be pasted in as they are. No test here
// checks these positions, so a control that moves shows up as a click that does nothing.
constexpr const char* kNotation = "510 872";
constexpr const char* kImport = "590 452";
// The label stays readable by a probe while the settings are open, which the import test relies
// on.
constexpr const char* kHudGold = "MainMenuForm/Background/Top/Gold/Amount";

// The HUD takes taps once the level has started; a finger comes a few seconds later.
const std::string kHudReady = "await MainMenuForm/Background/Top/Settings\n+300 ";

// The 3000 frames are a ceiling against a timeline that gets stuck; each timeline below ends the
// run itself with quit.
GameRun Play(const fs::path& profile, const std::string& timeline) {
    return RunGame("--headless --no-bot --frames 3000 --profile " + profile.string() + " --timeline " +
                   WriteTimeline(profile, timeline).string());
}

void Set(const fs::path& profile, const std::string& key, const std::string& kind, const std::string& value) {
    auto set =
        RunTool(Tools() + " save set " + key + " " + kind + " " + value + " --profile " + profile.string());
    ASSERT_EQ(set.exitCode, 0) << set.output;
}

TEST(SettingsPlay, TheGearAndF2OpenTheScreenAndScientificNumbersShowAtOnceAndAtTheNextStart) {
    auto profile = FreshProfile("tc_settings_notation");
    // This amount reads differently in the two notations: 1.2m in the short one, 1.23e6 in the
    // scientific one.
    Set(profile, "Gold", "string", "1234567");
    // kHudReady ends in "+300 ", so the first command appended to it runs at that offset. The
    // later offsets also count from the await, not from the line before, and must keep rising.
    GameRun run =
        Play(profile, kHudReady + "probe before\n+301 click " + kGear + "\n+340 probe open\n+341 click " +
                          kNotation + "\n+360 probe switched\n+361 back\n+400 probe closed\n" +
                          "+401 key F2\n+440 probe keyed\n+441 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ProbeView::Of(run.output, "before").TextOf(kHudGold), "1.2m");
    auto open = ProbeView::Of(run.output, "open");
    EXPECT_EQ(open.TextOf("SettingsForm/Body/Title"), "SETTINGS") << run.output;
    EXPECT_EQ(open.TextOf("SettingsForm/Body/Notation/Label"), "SHORT  1.2m");
    EXPECT_EQ(ProbeView::Of(run.output, "switched").TextOf("SettingsForm/Body/Notation/Label"),
              "SCIENTIFIC  1.23e6");
    auto closed = ProbeView::Of(run.output, "closed");
    EXPECT_FALSE(closed.Shows("SettingsForm/Body")) << "the back key closes it";
    EXPECT_EQ(closed.TextOf(kHudGold), "1.23e6");
    EXPECT_TRUE(ProbeView::Of(run.output, "keyed").Shows("SettingsForm/Body/Title")) << "F2 opens it";
    // Read from the store after the game has ended, which shows that the choice was saved and not
    // just displayed.
    EXPECT_NE(Dump(profile).find("Settings.NumberNotation\tint\t1"), std::string::npos);

    // A second process on the same profile, with no click on the setting: only the saved value can
    // make the HUD show 1.23e6.
    GameRun again = Play(profile, kHudReady + "probe hud\n+301 quit\n");
    EXPECT_EQ(ProbeView::Of(again.output, "hud").TextOf(kHudGold), "1.23e6") << again.output;
    fs::remove_all(profile);
}

TEST(SettingsPlay, ImportFromTheSettingsAsksOnceThenStartsTheGameAgainOnTheImportedSave) {
    auto profile = FreshProfile("tc_settings_import");
    Set(profile, "Gold", "string", "777");
    // The clicks below name no file, so the import has to find the export under this name in the
    // profile.
    auto exported = RunTool(Tools() + " save export " + (profile / "timbercrew-save.json").string() +
                            " --profile " + profile.string());
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    // Moves the save away from the exported 777, so that seeing 777 later can only come from the
    // import.
    Set(profile, "Gold", "string", "5");
    // The probe at 350 falls between the two presses at 340 and 360. The one at 600 leaves 240
    // frames for the new start, and the same timeline has to carry on through it.
    GameRun run =
        Play(profile, kHudReady + "click " + kGear + "\n+340 click " + kImport + "\n+350 probe asked\n" +
                          "+360 click " + kImport + "\n+600 probe after\n+601 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto asked = ProbeView::Of(run.output, "asked");
    EXPECT_EQ(asked.TextOf(kHudGold), "5") << "nothing changes at the first press";
    EXPECT_NE(asked.TextOf("SettingsForm/Body/Status").find("Press IMPORT again"), std::string::npos);
    auto after = ProbeView::Of(run.output, "after");
    EXPECT_FALSE(after.Shows("SettingsForm/Body"));
    EXPECT_EQ(after.TextOf(kHudGold), "777") << run.output;
    // The line break in front ties the match to the whole key, so a longer key ending in "Gold"
    // cannot satisfy it.
    EXPECT_NE(Dump(profile).find("\nGold\tstring\t777"), std::string::npos);
    fs::remove_all(profile);
}

} // namespace
