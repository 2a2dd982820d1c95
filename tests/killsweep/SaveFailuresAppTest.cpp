/*
 * Runs the game binary headless on a profile of its own for each test and judges it from outside,
 * by exit code, captured output and the files left in the profile. Store faults reach the game
 * through an environment variable set by RunWithFault, and Saves takes a snapshot to compare
 * before and after. Each test removes its profile as its last step, so a failed ASSERT, which
 * returns early, leaves the files behind.
 */
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using tc::testing::Dump;
using tc::testing::FreshProfile;
using tc::testing::GameRun;
using tc::testing::RunGame;
using tc::testing::RunTool;

// A file that can't be opened gives an empty string, so a missing log fails the text searches
// below and throws nothing.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The saves of a profile with a hash of their bytes: everything but the log and the lock.
std::map<std::string, std::size_t> Saves(const fs::path& dir) {
    std::map<std::string, std::size_t> files;
    for (auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Matching by prefix also leaves out timbercrew.log.1, the log kept from the session
        // before.
        if (!name.starts_with("timbercrew.log") && name != "profile.lock")
            files[name] = std::hash<std::string>{}(Read(entry.path()));
    }
    return files;
}

// The variables are changed with env for the one command only, so the fault doesn't reach a later
// RunGame.
GameRun RunWithFault(const std::string& fault, const std::string& args) {
    return RunTool("env -u TC_NO_LOG_FILE TIMBERCREW_TEST_STORE_FAULT=" + fault + " " + TC_GAME_BINARY + " " +
                   args);
}

TEST(SaveFailuresApp, ADiskThatFillsDuringPlayIsToldRetriedAndSavedAgain) {
    auto profile = FreshProfile("tc_save_full_during_play");
    // The fault is given as a range, not for the whole run, because one session has to show both
    // the failure and the recovery.
    GameRun run =
        RunWithFault("full-commits:20-60", "--headless --seconds 120 --profile " + profile.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto notSaved = run.output.find("Save notice: PROGRESS IS NOT BEING SAVED");
    const auto savedAgain = run.output.find("Save notice: PROGRESS SAVED\n");
    ASSERT_NE(notSaved, std::string::npos) << run.output;
    ASSERT_NE(savedAgain, std::string::npos) << run.output;
    EXPECT_LT(notSaved, savedAgain);

    // Everything the run held in memory reached the file once the disk had room again.
    std::smatch gold;
    ASSERT_TRUE(std::regex_search(run.output, gold, std::regex(R"(Gold now: ([0-9]+))"))) << run.output;
    // The tabs and line breaks around the number make it match whole: gold of 12 isn't found in a
    // stored 120.
    EXPECT_NE(Dump(profile).find("\nGold\tstring\t" + gold[1].str() + "\n"), std::string::npos)
        << Dump(profile);
    fs::remove_all(profile);
}

TEST(SaveFailuresApp, AStoreThatCantBeOpenedStopsTheGameAndKeepsEveryFile) {
    auto profile = FreshProfile("tc_save_open_failure");
    // A good session first fills the profile, so there are saves to lose when the faults come.
    ASSERT_EQ(RunGame("--headless --frames 200 --profile " + profile.string()).exitCode, 0);
    const auto before = Saves(profile);
    // All three faults hit the same profile and are compared with the one snapshot, so harm done
    // by one can't become the baseline of the next.
    for (const char* fault : {"open:busy", "open:full", "open:cantopen"}) {
        GameRun run = RunWithFault(fault, "--headless --frames 200 --profile " + profile.string());
        EXPECT_EQ(run.exitCode, 1) << fault << ": " << run.output;
        EXPECT_NE(run.output.find("Nothing was changed"), std::string::npos) << fault << ": " << run.output;
        // The log records the refusal; the saves are as they were.
        EXPECT_NE(Read(profile / "timbercrew.log").find("Can't open the saved progress"), std::string::npos)
            << fault;
        EXPECT_EQ(Saves(profile), before) << fault;
    }
    fs::remove_all(profile);
}

TEST(SaveFailuresApp, TheLogOfAKilledSessionIsKeptAndHoldsItsLastLines) {
    auto profile = FreshProfile("tc_save_log_kept");
    auto timeline = tc::testing::WriteTimeline(profile, "400 kill\n");
    GameRun killed =
        RunGame("--headless --seconds 60 --profile " + profile.string() + " --timeline " + timeline.string());
    // 128 + 9 is the shell's code for a process ended by SIGKILL. That signal can't be caught, so
    // no shutdown code could have written the log's last lines.
    EXPECT_EQ(killed.exitCode, 128 + 9) << killed.output;
    const std::string first = Read(profile / "timbercrew.log");
    EXPECT_NE(first.find("ProcedureGame OnEnter"), std::string::npos) << "flushed before the kill: " << first;

    // The next start keeps it, and what opening the store says reaches the new log.
    fs::remove(profile / "prefs.sqlite3-wal");
    fs::remove(profile / "prefs.sqlite3-shm");
    std::ofstream(profile / "prefs.sqlite3", std::ios::binary | std::ios::trunc) << "not a store";
    GameRun again = RunGame("--headless --frames 200 --profile " + profile.string());
    // An unreadable store is moved aside and the game runs on, unlike the open failures above,
    // which exit with 1.
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Read(profile / "timbercrew.log.1"), first);
    EXPECT_NE(Read(profile / "timbercrew.log").find("moved it to"), std::string::npos);
    fs::remove_all(profile);
}

} // namespace
