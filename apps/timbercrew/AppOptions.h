#pragma once

#include "engine/input/InputTimeline.h"
#include "engine/window/WindowedRunner.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tc::app {

// Command-line options of the game.
struct AppOptions {
    bool headless = false;
    std::int64_t frames = -1;
    double seconds = -1;
    std::uint64_t seed = 1;
    std::filesystem::path profile;
    std::string deviceModel;
    std::string host;
    std::string timeline;
    std::vector<std::string> screenshots;
    std::int64_t screenshotFrame = 120;
    bool autobuy = false;
    bool debug = false; // the developer panel (windowed)
    bool bot = true;
    // Scripted host: "watched" (every video ready, reported watched after 3 game s), "none" (no
    // video ready), or empty (as the host starts).
    std::string videos;
    // Seconds "now" is moved forward before the start, as if the player had been away that long.
    std::int64_t awaySeconds = 0;
    // Headless: the file the compact event log is appended to (none when empty).
    std::filesystem::path eventLog;
    // What the command line read from the files and options above, before the run.
    std::optional<InputTimeline> loadedTimeline;
    std::vector<ScreenshotRequest> screenshotRequests;
};

} // namespace tc::app
