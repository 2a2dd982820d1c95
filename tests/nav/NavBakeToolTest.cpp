/*
 * Runs the real baker executable on fixture levels and judges it by the files it leaves in a
 * scratch folder and by its log. The two runs share that folder, because the second must clean up
 * what the first one baked.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The shell opens the log inside the output folder before the baker starts, so the folder must
// already exist. A return of 0 means the baker itself reported success.
int RunBaker(const fs::path& out, const std::string& files) {
    std::string command = std::string("\"") + TC_NAVBAKE_EXE + "\" --out \"" + out.string() + "\" --root \"" +
                          TC_TEST_DATA_DIR + "/nav\" --stamp \"" + (out / "stamp").string() + "\" " + files +
                          " > \"" + (out / "log").string() + "\" 2>&1";
    return std::system(command.c_str());
}

TEST(NavBakeTool, ClashingNamesBakeNeitherAndGoneLevelsLoseTheirGraphs) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path out = fs::temp_directory_path() / ("tc-navbake-test-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string data = std::string(TC_TEST_DATA_DIR) + "/nav/";

    // A name clash does not fail the run: the exit code stays 0 and the other level is still
    // baked.
    ASSERT_EQ(RunBaker(out, data + "wall_field.json " + data + "clash/A/Level01.json " + data +
                                "clash/B/Level01.json"),
              0);
    EXPECT_TRUE(fs::exists(out / "NavTestWallField.bytes"));
    EXPECT_FALSE(fs::exists(out / "Shared.bytes")) << "two levels may not share one graph name";
    std::ifstream log(out / "log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("both name the graph 'Shared'"), std::string::npos) << text;

    // Without the wall field the next run removes its graph, and the level that no longer clashes is baked.
    ASSERT_EQ(RunBaker(out, data + "clash/A/Level01.json"), 0);
    EXPECT_FALSE(fs::exists(out / "NavTestWallField.bytes"));
    EXPECT_TRUE(fs::exists(out / "Shared.bytes"));
    fs::remove_all(out);
}

} // namespace
