#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

struct GameRun {
    int exitCode;
    std::string output;
};

GameRun RunGame(const std::string& args) {
    // The test environment silences log files; the game under test writes its own.
    std::string command = "env -u TC_NO_LOG_FILE " + std::string(TC_GAME_BINARY) + " " + args + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(HeadlessApp, StartsUpThroughTheProceduresAndPrintsItsSummary) {
    auto profile = std::filesystem::temp_directory_path() / "tc_headless_app_test";
    std::filesystem::remove_all(profile);
    GameRun run = RunGame("--headless --frames 120 --profile " + profile.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    auto launch = run.output.find("ProcedureLaunch OnEnter, frame 1");
    auto init = run.output.find("ProcedureGameInit OnEnter, frame 2");
    auto game = run.output.find("ProcedureGame OnEnter, frame 3");
    ASSERT_NE(launch, std::string::npos) << run.output;
    ASSERT_NE(init, std::string::npos) << run.output;
    ASSERT_NE(game, std::string::npos) << run.output;
    EXPECT_LT(launch, init);
    EXPECT_LT(init, game);
    EXPECT_NE(run.output.find("Loading: splash hidden on launcher frame 11"), std::string::npos);
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(Headless run: 120 frames, 2\.00 simulated s)")))
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(profile / "timbercrew.log"));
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
}

} // namespace
