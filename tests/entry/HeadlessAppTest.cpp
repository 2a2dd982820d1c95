/*
 * Plays the real game without a window, as a separate process, and judges it by its exit code, its
 * printed log and summary, and a dump of the saved store. Tests about saving run the game again on
 * the same profile, since what matters is what the next start finds there. Each such run has to
 * end, or be killed, before the next one, because a profile in use is refused. Times are simulated
 * at 60 frames a second, so limits given in frames and in seconds can be compared.
 */
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace {

using tc::testing::Dump;
using tc::testing::GameRun;
using tc::testing::RunGame;
using tc::testing::RunTool;

TEST(HeadlessApp, StartsUpThroughTheProceduresAndPrintsItsSummary) {
    auto profile = std::filesystem::temp_directory_path() / "tc_headless_app_test";
    std::filesystem::remove_all(profile);
    GameRun run = RunGame("--headless --frames 120 --profile " + profile.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    auto launch = run.output.find("ProcedureLaunch OnEnter, frame 1");
    auto init = run.output.find("ProcedureGameInit OnEnter, frame 2");
    auto game = run.output.find("ProcedureGame OnEnter, frame 3");
    // All three have to be found before they are compared: npos is the largest value, so a missing
    // later line would otherwise pass as "after".
    ASSERT_NE(launch, std::string::npos) << run.output;
    ASSERT_NE(init, std::string::npos) << run.output;
    ASSERT_NE(game, std::string::npos) << run.output;
    // These are offsets into the output, so a smaller one means the line was printed earlier.
    EXPECT_LT(launch, init);
    EXPECT_LT(init, game);
    EXPECT_NE(run.output.find("Loading: splash hidden on launcher frame 11"), std::string::npos);
    // 120 frames at 60 a second make 2.00 s.
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(Headless run: 120 frames, 2\.00 simulated s)")))
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(profile / "timbercrew.log"));
    std::filesystem::remove_all(profile);
}

// The first level ends at about 88 s; its finish form offers three times the diamonds for a video.
TEST(HeadlessApp, WithVideosWatchedTheBotTakesTheOffersAndWithNoneItCollectsPlainly) {
    auto watched = tc::testing::FreshProfile("tc_headless_videos_watched");
    GameRun run = RunGame("--headless --seconds 100 --videos watched --profile " + watched.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The boost buttons sell their boosts too; the squad has been offered twice by then.
    EXPECT_NE(
        run.output.find("Videos watched: 5 (level finish 1, video tree 0, shop 0, board 0, double coin 1, "
                        "double speed 1, squad 2)"),
        std::string::npos)
        << run.output;
    // The finish form's reward was taken through the video, so the plain collect button was not
    // used; the run without videos below shows the reverse, one collect and no video.
    EXPECT_NE(run.output.find(", 0 collects"), std::string::npos) << run.output;

    // A profile of its own, so that diamonds saved by the first run can't count in the second.
    auto none = tc::testing::FreshProfile("tc_headless_videos_none");
    GameRun plain = RunGame("--headless --seconds 100 --videos none --profile " + none.string());
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_NE(plain.output.find("Videos watched: 0"), std::string::npos) << plain.output;
    EXPECT_NE(plain.output.find(", 1 collects"), std::string::npos) << plain.output;
    // Three times the level's diamonds against once: the video paid.
    auto diamonds = [](const std::string& output) {
        std::smatch m;
        return std::regex_search(output, m, std::regex(R"(diamonds: ([0-9]+))")) ? std::stoi(m[1]) : -1;
    };
    EXPECT_GT(diamonds(run.output), diamonds(plain.output)) << run.output << plain.output;
    std::filesystem::remove_all(watched);
    std::filesystem::remove_all(none);
}

// The kill gives the game no chance to save on exit, so gold found in the dump must have been
// stored while it was still playing.
TEST(HeadlessApp, GoldEarnedBeforeAKillIsInTheStoreAtTheNextStart) {
    auto profile = std::filesystem::temp_directory_path() / "tc_headless_kill_test";
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    auto timeline = profile / "kill.timeline";
    // The first logs reach the truck well before 40 s; the game dies right after.
    std::ofstream(timeline) << "2400 kill\n";
    GameRun killed = RunGame("--headless --seconds 100 --profile " + profile.string() + " --timeline " +
                             timeline.string());
    // A process ended by a signal is reported the shell's way, as 128 plus the signal number: 137
    // for SIGKILL.
    EXPECT_EQ(killed.exitCode, 128 + 9) << "killed by SIGKILL: " << killed.output;
    std::string dump = Dump(profile);
    std::smatch gold;
    // The match keeps iterators into the searched string, which is why the dump is held in a
    // variable. The leading newline ties the key to the start of a line, so a longer key ending in
    // "Gold" doesn't match.
    ASSERT_TRUE(std::regex_search(dump, gold, std::regex(R"(\nGold\tstring\t([0-9]+))"))) << dump;
    long long earned = std::stoll(gold[1]);
    EXPECT_GT(earned, 0);

    // 200 frames are about 3.3 s. The check below expects the same gold as before, so a run long
    // enough to earn more would break it.
    GameRun again = RunGame("--headless --frames 200 --profile " + profile.string());
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(Dump(profile).find("Gold\tstring\t" + std::to_string(earned)), std::string::npos);
    std::filesystem::remove_all(profile);
}

TEST(HeadlessApp, ASecondGameOnALockedProfileIsRefusedAndChangesNothing) {
    auto profile = std::filesystem::temp_directory_path() / "tc_headless_lock_test";
    std::filesystem::remove_all(profile);
    // A first game that plays long enough to hold the profile while the second one tries.
    std::string first = std::string("env -u TC_NO_LOG_FILE ") + TC_GAME_BINARY +
                        " --headless --seconds 100000 --profile " + profile.string() +
                        " > /dev/null 2>&1 & echo $!";
    // The shell puts the game in the background and prints its process id. The game's own output
    // goes to /dev/null, which leaves the id as the only text captured.
    std::string pid = RunTool(first).output;
    ASSERT_FALSE(pid.empty());
    // Waits up to 200 × 50 ms, or 10 s, for the log file, which is taken as the sign that the
    // first game has the profile.
    for (int i = 0; i < 200 && !std::filesystem::exists(profile / "timbercrew.log"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto before = std::filesystem::file_size(profile / "timbercrew.log");
    GameRun second = RunGame("--headless --frames 10 --profile " + profile.string());
    GameRun edit =
        RunTool(tc::testing::Tools() + " save set Diamond string 999999 --profile " + profile.string());
    // Comes after both refused attempts, since the first game has to hold the profile while they
    // run, and before the dump, which then reads a store nobody is writing.
    RunTool("kill " + pid);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("already in use"), std::string::npos) << second.output;
    EXPECT_EQ(edit.exitCode, 1) << "the save tool is refused too: " << edit.output;
    EXPECT_EQ(Dump(profile).find("999999"), std::string::npos);
    // The first game may go on adding to its log, so the size may grow; a smaller one would mean
    // the second game had started the file afresh.
    EXPECT_GE(std::filesystem::file_size(profile / "timbercrew.log"), before)
        << "the first game's log is untouched";
    // kill returns once the signal is sent, so this gives the game time to exit before its folder
    // is deleted.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::filesystem::remove_all(profile);
}

TEST(HeadlessApp, AGarbageStoreIsMovedAsideAndThePlayerIsTold) {
    auto profile = std::filesystem::temp_directory_path() / "tc_headless_garbage_test";
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    // A SQLite file starts with a fixed header that this text lacks, so it can't be opened as a
    // database.
    const std::string garbage = "this is not a preference store, but it was somebody's save";
    std::ofstream(profile / "prefs.sqlite3", std::ios::binary) << garbage;
    GameRun run = RunGame("--headless --frames 200 --profile " + profile.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("prefs.sqlite3.bad-"), std::string::npos) << run.output;
    bool kept = false;
    for (auto& entry : std::filesystem::directory_iterator(profile)) {
        // rfind with position 0 tests only the start of the name, so this skips files that don't
        // begin with the prefix. What follows the prefix is left open.
        if (entry.path().filename().string().rfind("prefs.sqlite3.bad-", 0) != 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        kept = kept || bytes == garbage;
    }
    EXPECT_TRUE(kept) << "the old file keeps its bytes";
    std::filesystem::remove_all(profile);
}

TEST(HeadlessApp, TheBotPlaysPastTheFirstLevelsWithTheStartingCrew) {
    // Level 2's trees stand close together; a worker whose path ends short of its tree once waited
    // there forever and the level never ended.
    auto profile = std::filesystem::temp_directory_path() / "tc_headless_levels_test";
    std::filesystem::remove_all(profile);
    GameRun run = RunGame("--headless --seconds 300 --profile " + profile.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::smatch finished;
    ASSERT_TRUE(std::regex_search(run.output, finished, std::regex(R"(finished: ([0-9]+))"))) << run.output;
    // The first level takes about 88 s, so 300 s leave ample room for two; a worker stuck in level
    // 2 would hold the count at 1.
    EXPECT_GE(std::stoi(finished[1]), 2) << run.output;
    std::filesystem::remove_all(profile);
}

TEST(HeadlessApp, KilledWhileTheFinishFormIsOpenThePlainRewardIsPaidOnceAtTheNextStart) {
    auto profile = std::filesystem::temp_directory_path() / "tc_headless_finish_kill_test";
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    auto timeline = profile / "kill.timeline";
    // Killed the frame after the first level's finish form shows: its reward not yet collected.
    std::ofstream(timeline) << "await GameFinishForm\n+1 kill\n";
    RunGame("--headless --seconds 200 --profile " + profile.string() + " --timeline " + timeline.string());
    std::string dump = Dump(profile);
    // Proves the kill landed in the right moment: the reward is marked as owed, and no Diamond
    // entry has been written. Without both, the payment checked below could have been made by the
    // first run.
    ASSERT_NE(dump.find("HasCachedGameFinishReward\tint\t1"), std::string::npos) << dump;
    ASSERT_EQ(dump.find("\nDiamond\t"), std::string::npos) << "nothing paid yet: " << dump;

    // Dumps the store anew on each call, so it can be compared across runs. A missing entry gives
    // -1, which fails the check for more than 100.
    auto diamonds = [&] {
        std::smatch m;
        std::string d = Dump(profile);
        return std::regex_search(d, m, std::regex(R"(\nDiamond\tstring\t([0-9]+))")) ? std::stoll(m[1])
                                                                                     : -1LL;
    };
    GameRun again = RunGame("--headless --frames 200 --profile " + profile.string());
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("Settling level 0 finished in an earlier run."), std::string::npos);
    long long paid = diamonds();
    EXPECT_GT(paid, 100) << "the plain diamond reward on top of the starting 100";
    // Back at 0, the mark no longer asks for a payment; the third run below confirms that another
    // start adds nothing.
    EXPECT_NE(Dump(profile).find("HasCachedGameFinishReward\tint\t0"), std::string::npos);

    RunGame("--headless --frames 200 --profile " + profile.string());
    EXPECT_EQ(diamonds(), paid) << "paid once";
    std::filesystem::remove_all(profile);
}

TEST(HeadlessApp, BadOptionsExitNonZeroWithAMessage) {
    GameRun unknown = RunGame("--headless --no-such-option");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.output.find("no-such-option"), std::string::npos) << unknown.output;
    GameRun negative = RunGame("--headless --frames -5");
    EXPECT_NE(negative.exitCode, 0);
    GameRun host = RunGame("--headless --host carrier-pigeon");
    EXPECT_NE(host.exitCode, 0);
    auto profile = std::filesystem::temp_directory_path() / "tc_headless_hosts_test";
    // The counterpart of the refused host above: these names are accepted. The runs share one
    // profile, which works because each has ended before the next starts.
    for (const char* name : {"none", "desktop", "scripted"})
        EXPECT_EQ(
            RunGame(std::string("--headless --frames 5 --host ") + name + " --profile " + profile.string())
                .exitCode,
            0)
            << name;
    std::filesystem::remove_all(profile);
}

} // namespace
