/*
 * Plays a seeded run of the game in a separate process and compares its event log, up to the
 * eleventh level's start, with a committed copy. The run gets a profile folder of its own, and its
 * arguments come from a file beside the golden log. A mismatch fails the test with a diff of the
 * two logs.
 */
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using tc::testing::RunGame;
using tc::testing::RunTool;

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log up to the eleventh level's start: the first ten levels and what follows them. The
// regenerating script (scripts/golden-log.sh) cuts it the same way.
std::string FirstTenLevels(const std::string& log, int& finished) {
    std::istringstream lines(log);
    std::string out, line;
    int started = 0;
    finished = 0;
    while (std::getline(lines, line)) {
        // The counter moves only on start lines, and the loop ends before the eleventh one is
        // appended.
        if (line.find(" level-start ") != std::string::npos && ++started > 10)
            break;
        if (line.find(" level-end ") != std::string::npos)
            ++finished;
        out += line + "\n";
    }
    return out;
}

TEST(GoldenLog, TheSeededRunOfTheFirstTenLevelsPlaysAsCommitted) {
    const std::filesystem::path golden = std::filesystem::path(TC_GOLDEN_DIR) / "first-ten-levels.events";
    std::string args = ReadFile(std::filesystem::path(TC_GOLDEN_DIR) / "first-ten-levels.args");
    // More options follow these arguments on the command line, so a newline left at the end would
    // cut them off.
    while (!args.empty() && (args.back() == '\n' || args.back() == ' '))
        args.pop_back();
    auto profile = tc::testing::FreshProfile("tc_golden_log");
    const auto log = profile / "events.log";
    auto run = RunGame(args + " --profile " + profile.string() + " --event-log " + log.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    int finished = 0;
    const std::string played = FirstTenLevels(ReadFile(log), finished);
    ASSERT_EQ(finished, 10) << "the run is long enough for ten levels:\n" << run.output;
    const auto fresh = profile / "first-ten-levels.events";
    // The stream closes with this statement, so the diff below reads a complete file.
    std::ofstream(fresh) << played;
    const std::string expected = ReadFile(golden);
    if (played != expected)
        ADD_FAILURE() << "play differs from the committed event log; if the change is meant, run "
                         "scripts/golden-log.sh and commit the new copy.\n"
                      << RunTool("diff -u " + golden.string() + " " + fresh.string()).output;
    std::filesystem::remove_all(profile);
}

} // namespace
