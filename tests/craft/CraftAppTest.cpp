#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using tc::testing::Dump;
using tc::testing::RunGame;
using tc::testing::RunTool;
using tc::testing::Tools;

// A saved value of a "save dump" (plain keys only); fallback when the key is absent.
std::string SavedText(const std::string& dump, const std::string& key, const std::string& fallback = "") {
    std::smatch m;
    const std::regex line("(^|\n)" + key + "\t\\w+\t([^\n]*)");
    return std::regex_search(dump, m, line) ? std::string(m[2]) : fallback;
}

long long Saved(const std::string& dump, const std::string& key, long long fallback = 0) {
    const std::string text = SavedText(dump, key);
    return text.empty() ? fallback : std::stoll(text);
}

void Set(const std::filesystem::path& profile, const std::string& key, const std::string& kind,
         const std::string& value) {
    auto run =
        RunTool(Tools() + " save set " + key + " " + kind + " " + value + " --profile " + profile.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

// The sixth level of the first theme with five finished (crafting unlocked), past the first
// tutorials and the rating prompt; the arrays encode [5, 0, 0, 0, 0] (or [4, ...]).
std::filesystem::path CraftProfile(const std::string& name, bool beforeTheFifthLevelEnds = false) {
    auto profile = tc::testing::FreshProfile(name);
    const std::string level =
        beforeTheFifthLevelEnds ? "AQQAAAAAAAAAAAAAAAAAAAAAAAAA" : "AQUAAAAAAAAAAAAAAAAAAAAAAAAA";
    Set(profile, "ThemeLevel", "string", level);
    Set(profile, "ThemeProgress", "string", level);
    for (const char* key :
         {"FirstLevelFinished", "SpawnFirstFreeCharacter", "QuickBuyGuide", "MergeGuide", "AlreadyRated"})
        Set(profile, key, "int", "1");
    return profile;
}

// The lines of an event log that begin with this event word, without their frame.
std::vector<std::string> LoggedLines(const std::filesystem::path& log, const std::string& event) {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, event.size() + 1, event + " ") == 0)
            lines.push_back(line.substr(space + 1));
    }
    return lines;
}

// The text a probe showed for an object whose path ends so.
std::string ProbedText(const std::string& output, const std::string& label, const std::string& pathEnd) {
    const auto begin = output.find("probe " + label + " frame");
    const auto end = output.find("end probe " + label, begin);
    if (begin == std::string::npos || end == std::string::npos)
        return "<no probe " + label + ">";
    const std::string probe = output.substr(begin, end - begin);
    std::smatch m;
    const std::regex line(pathEnd + " [-0-9. ]+text=\"([^\"]*)\"");
    return std::regex_search(probe, m, line) ? std::string(m[1]) : "<not shown>";
}

// Opens the craft screen from the main menu's button.
const std::string kOpenCraft = "await MainMenuForm/Background/Craft\n"
                               "+240 click 82 440\n";
// From the open craft screen, its build button and the first row's build button.
const std::string kBuildFirstRow =
    "await CraftForm/Background/Bottom/Build/Label\n"
    "+30 click 525 95\n"
    "await CraftBuildForm/Dialog/Tasks/CraftBuildItem/Background/Purchase/Label\n"
    "+40 click 560 650\n"
    "+45 click 560 650\n";

TEST(CraftApp, TheTruckDeliversThePendingWoodOnceAndTheSaveHasItAtOnce) {
    auto profile = CraftProfile("tc_craft_truck");
    Set(profile, "PendingWoodAmount", "string", "120");
    Set(profile, "WoodAmount", "string", "30");
    auto timeline = tc::testing::WriteTimeline(profile, kOpenCraft + "await CraftForm/Background/Top/Back\n"
                                                                     "+5 kill\n");
    auto killed = RunGame("--headless --no-bot --seconds 30 --timeline " + timeline.string() + " --profile " +
                          profile.string());
    ASSERT_EQ(killed.exitCode, 128 + 9) << killed.output;
    std::string save = Dump(profile);
    EXPECT_EQ(Saved(save, "WoodAmount"), 150);
    EXPECT_EQ(Saved(save, "PendingWoodAmount"), 0);

    // Played on: the display counts from 30 to 150 as the truck empties, and nothing is paid twice.
    auto fresh = CraftProfile("tc_craft_truck_shown");
    Set(fresh, "PendingWoodAmount", "string", "120");
    Set(fresh, "WoodAmount", "string", "30");
    timeline = tc::testing::WriteTimeline(fresh, kOpenCraft + "await CraftForm/Background/Top/Back\n"
                                                              "+30 probe early\n"
                                                              "+300 probe late\n"
                                                              "+310 quit\n");
    auto run = RunGame("--headless --no-bot --seconds 40 --timeline " + timeline.string() + " --profile " +
                       fresh.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ProbedText(run.output, "early", "CraftForm/Background/Top/Wood/Amount"), "30");
    EXPECT_EQ(ProbedText(run.output, "late", "CraftForm/Background/Top/Wood/Amount"), "150");
    EXPECT_EQ(ProbedText(run.output, "late", "CraftForm/Background/Top/Wood/Add"), "+120");
    save = Dump(fresh);
    EXPECT_EQ(Saved(save, "WoodAmount"), 150);
    EXPECT_EQ(Saved(save, "PendingWoodAmount"), 0);
}

TEST(CraftApp, ATaskBuiltByClicksSpendsItsCostOnceAndSetsItsBit) {
    auto profile = CraftProfile("tc_craft_build");
    Set(profile, "WoodAmount", "string", "100");
    auto timeline = tc::testing::WriteTimeline(profile, kOpenCraft + kBuildFirstRow +
                                                            "+420 probe after\n"
                                                            "+430 quit\n");
    auto run = RunGame("--headless --no-bot --seconds 40 --timeline " + timeline.string() + " --profile " +
                       profile.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string save = Dump(profile);
    EXPECT_EQ(Saved(save, "WoodAmount"), 85) << "task 101 costs 15, paid once for two clicks";
    EXPECT_EQ(Saved(save, "CurrentCraftAreaProgress"), 1);
    EXPECT_EQ(Saved(save, "CurrentCraftAreaIndex"), 0);
    // The sequence closed the dialog and brought the bars back.
    EXPECT_EQ(run.output.find("CraftBuildForm", run.output.find("probe after")), std::string::npos)
        << run.output;
    EXPECT_EQ(ProbedText(run.output, "after", "CraftForm/Background/Top/Wood/Amount"), "85");
}

// The last task of the first area (50 diamonds): the reward is owed from the build on, paid by
// the area complete form or, when the game dies first, at the next start; never twice. The event
// log names the task, the completion and the one payment.
TEST(CraftApp, TheLastTaskOfAnAreaPaysItsDiamondsOnceAlsoAcrossAKill) {
    auto prepare = [](const std::string& name) {
        auto profile = CraftProfile(name);
        Set(profile, "WoodAmount", "string", "1000");
        Set(profile, "CurrentCraftAreaProgress", "int", "127");
        Set(profile, "DisplayCraftAreaProgress", "int", "127");
        Set(profile, "Diamond", "string", "10");
        return profile;
    };
    const std::string untilTheForm =
        kOpenCraft + kBuildFirstRow + "await AreaCompleteForm/Container/Continue/Button\n";

    auto killedProfile = prepare("tc_craft_area_kill");
    const std::string killedLog = " --event-log " + (killedProfile / "events.log").string();
    auto timeline = tc::testing::WriteTimeline(killedProfile, untilTheForm + "+5 kill\n");
    auto killed = RunGame("--headless --no-bot --seconds 60 --timeline " + timeline.string() + " --profile " +
                          killedProfile.string() + killedLog);
    ASSERT_EQ(killed.exitCode, 128 + 9) << killed.output;
    std::string save = Dump(killedProfile);
    EXPECT_EQ(Saved(save, "CachedAreaCompleteDiamond"), 50);
    EXPECT_EQ(Saved(save, "Diamond"), 10);
    EXPECT_EQ(Saved(save, "CurrentCraftAreaIndex"), 1);
    EXPECT_EQ(Saved(save, "CurrentCraftAreaProgress"), 0);
    EXPECT_EQ(Saved(save, "WoodAmount"), 1000 - 35);
    EXPECT_EQ(LoggedLines(killedProfile / "events.log", "task"),
              std::vector<std::string>{"task area=1 index=7 cost=35 wood=965"});
    EXPECT_EQ(LoggedLines(killedProfile / "events.log", "area-complete"),
              std::vector<std::string>{"area-complete area=1 reward=50"});
    EXPECT_TRUE(LoggedLines(killedProfile / "events.log", "pay").empty());
    for (int start = 0; start < 2; ++start) {
        auto again =
            RunGame("--headless --no-bot --frames 240 --profile " + killedProfile.string() + killedLog);
        ASSERT_EQ(again.exitCode, 0) << again.output;
        save = Dump(killedProfile);
        SCOPED_TRACE("start " + std::to_string(start + 1));
        EXPECT_EQ(Saved(save, "Diamond"), 60);
        EXPECT_EQ(Saved(save, "CachedAreaCompleteDiamond"), 0);
    }
    // The start-up payment names the area left behind, though the save has moved to the next.
    EXPECT_EQ(LoggedLines(killedProfile / "events.log", "pay"),
              std::vector<std::string>{"pay area area=1 amount=50 settled"});

    auto collected = prepare("tc_craft_area_collect");
    timeline = tc::testing::WriteTimeline(collected, untilTheForm + "+20 probe form\n"
                                                                    "+80 click 360 430\n"
                                                                    "+120 probe after\n"
                                                                    "+130 quit\n");
    auto run = RunGame("--headless --no-bot --seconds 60 --timeline " + timeline.string() + " --profile " +
                       collected.string() + " --event-log " + (collected / "events.log").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LoggedLines(collected / "events.log", "pay"),
              std::vector<std::string>{"pay area area=1 amount=50"});
    EXPECT_EQ(ProbedText(run.output, "form", "AreaCompleteForm/Container/Mid/Amount"), "50");
    EXPECT_EQ(run.output.find("AreaCompleteForm", run.output.find("probe after")), std::string::npos)
        << run.output;
    save = Dump(collected);
    EXPECT_EQ(Saved(save, "Diamond"), 60);
    EXPECT_EQ(Saved(save, "CachedAreaCompleteDiamond"), 0);
    auto again = RunGame("--headless --no-bot --frames 240 --profile " + collected.string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Saved(Dump(collected), "Diamond"), 60);
}

// The fifth level of the first theme ends: the craft screen opens with its tutorial, the truck
// brings the level's wood, and the bot builds what it affords through the guided buttons.
TEST(CraftApp, TheFifthLevelLeadsToTheCraftTutorialAndTheBotBuilds) {
    auto profile = CraftProfile("tc_craft_tutorial", true);
    auto run = RunGame("--headless --autobuy --seconds 360 --profile " + profile.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.output, m, std::regex("Crafting: ([0-9]+) tasks built"))) << run.output;
    EXPECT_GE(std::stoi(m[1]), 1) << run.output;
    const std::string save = Dump(profile);
    EXPECT_NE(SavedText(save, "CraftBuildButtonGuide"), "") << "the build button's guide was shown";
    EXPECT_NE(SavedText(save, "CraftBuildFormGuide"), "") << "the dialog's guide was shown";
    EXPECT_NE(SavedText(save, "craft_4"), "") << "the fifth level paid its first wood";
    EXPECT_GE(Saved(save, "CurrentCraftAreaProgress"), 1);
}

// The last area stays complete after its last task, so an owed reward found at start-up is its own.
TEST(CraftApp, AnOwedRewardOfTheLastAreaIsSettledInItsName) {
    auto profile = CraftProfile("tc_craft_last_area_owed");
    const auto ids = tc::testing::TableColumn("AreaData", "id");
    const auto counts = tc::testing::TableColumn("AreaData", "task_count");
    ASSERT_FALSE(ids.empty());
    ASSERT_EQ(ids.size(), counts.size());
    Set(profile, "CurrentCraftAreaIndex", "int", std::to_string(ids.size() - 1));
    Set(profile, "CurrentCraftAreaProgress", "int", std::to_string((1 << counts.back()) - 1));
    Set(profile, "CachedAreaCompleteDiamond", "string", "300");
    Set(profile, "Diamond", "string", "10");
    const auto log = profile / "events.log";
    auto run = RunGame("--headless --no-bot --frames 240 --profile " + profile.string() + " --event-log " +
                       log.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(
        LoggedLines(log, "pay"),
        std::vector<std::string>{"pay area area=" + std::to_string(ids.back()) + " amount=300 settled"});
    EXPECT_EQ(Saved(Dump(profile), "Diamond"), 310);
}

} // namespace
